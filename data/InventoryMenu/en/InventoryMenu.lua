-- The in-game menu's buttons, in English: the labels of GUI/Common/InventoryMenu.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  diary = "Diary",
  recipes = "Recipes",
  mainMenu = "Main menu",
}
dofile("GUI/Common/InventoryMenu.lua")
