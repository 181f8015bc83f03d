-- The inventory page of the in-game menu, in English: the labels of GUI/Common/Inventory.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  loupe = "Look closer",
  loupeOn = "Click a yellow item",
  coats = "Coats",
}
dofile("GUI/Common/Inventory.lua")
