-- The teapot's question box, in English: the labels of GUI/Common/Cooking.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  add = "Add",
  reset = "Empty",
  cancel = "Cancel",
  pick = "To put something in, choose it in the bag first.",
  nothing = "Nothing to empty.",
}
dofile("GUI/Common/Cooking.lua")
