-- The teapot's question box, in French: the labels of GUI/Common/Cooking.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  add = "Ajouter",
  reset = "Vider",
  cancel = "Annuler",
  pick = "Pour y mettre quelque chose, choisissez-le d'abord dans le sac.",
  nothing = "Rien à vider.",
}
dofile("GUI/Common/Cooking.lua")
