-- The in-game menu's buttons, in French: the labels of GUI/Common/InventoryMenu.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  diary = "Journal",
  recipes = "Recettes",
  mainMenu = "Menu principal",
}
dofile("GUI/Common/InventoryMenu.lua")
