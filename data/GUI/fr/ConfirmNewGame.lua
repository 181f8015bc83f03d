-- The question asked before a new game, in French: the labels of GUI/Common/Confirm.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  question = "Commencer une nouvelle partie ?<br/>Toutes les parties sauvegardées seront perdues.",
  yes = "Oui",
  no = "Non",
}
dofile("GUI/Common/Confirm.lua")
