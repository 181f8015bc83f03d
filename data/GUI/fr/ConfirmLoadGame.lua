-- The question asked before a saved game is loaded, in French: the labels of GUI/Common/Confirm.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  question = "Charger cette partie ?<br/>Tout progrès non sauvegardé sera perdu.",
  yes = "Oui",
  no = "Non",
}
dofile("GUI/Common/Confirm.lua")
