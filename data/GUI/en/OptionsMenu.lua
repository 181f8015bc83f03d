-- The options menu, in English: the labels of GUI/Common/OptionsMenu.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  title = "Options",
  music = "Music",
  permanentHelp = "Always show the markers",
  inverseLook = "Inverted look: drag right to turn left",
  compassLook = "Compass look",
  credits = "Credits",
  back = "Back",
}
dofile("GUI/Common/OptionsMenu.lua")
