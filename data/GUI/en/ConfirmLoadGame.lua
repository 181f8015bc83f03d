-- The question asked before a saved game is loaded, in English: the labels of GUI/Common/Confirm.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  question = "Load this saved game?<br/>Any unsaved progress will be lost.",
  yes = "Yes",
  no = "No",
}
dofile("GUI/Common/Confirm.lua")
