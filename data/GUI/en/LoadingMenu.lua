-- The load menu, in English: the labels of GUI/Common/LoadingMenu.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  title = "Load a game",
  save = "Save",
  desk = "Chart room desk",
  empty = "No save",
  back = "Back",
}
dofile("GUI/Common/LoadingMenu.lua")
