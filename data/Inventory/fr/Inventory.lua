-- The inventory page of the in-game menu, in French: the labels of GUI/Common/Inventory.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  loupe = "Examiner",
  loupeOn = "Cliquez un objet jaune",
  coats = "Manteaux",
}
dofile("GUI/Common/Inventory.lua")
