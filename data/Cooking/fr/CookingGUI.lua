-- The teapot's question box, in French: the labels of GUI/Common/Cooking.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  add = "Ajouter",
  reset = "Vider",
  cancel = "Annuler",
}
dofile("GUI/Common/Cooking.lua")
