-- The question asked before a new game, in English: the labels of GUI/Common/Confirm.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  question = "Start a new game?<br/>Every saved game will be lost.",
  yes = "Yes",
  no = "No",
}
dofile("GUI/Common/Confirm.lua")
