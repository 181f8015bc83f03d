-- The main menu, in French: the labels of GUI/Common/MainMenu.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  newGame = "Nouvelle partie",
  continue = "Continuer",
  load = "Charger",
  options = "Options",
  quit = "Quitter",
  more = "Plus",
  saveUnreadable = "La partie sauvegardée ne peut pas être lue.",
}
dofile("GUI/Common/MainMenu.lua")
