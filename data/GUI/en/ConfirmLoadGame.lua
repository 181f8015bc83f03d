-- The question asked before a saved game is loaded, in English: the labels of GUI/Common/Confirm.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  question = "Load this saved game?<br/>The game in progress will be left.",
  yes = "Yes",
  no = "No",
}
dofile("GUI/Common/Confirm.lua")
