-- The main menu, in English: the labels of GUI/Common/MainMenu.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  newGame = "New game",
  continue = "Continue",
  load = "Load",
  options = "Options",
  quit = "Quit",
  more = "More",
  saveUnreadable = "The saved game cannot be read.",
}
dofile("GUI/Common/MainMenu.lua")
