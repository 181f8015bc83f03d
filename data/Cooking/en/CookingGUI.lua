-- The teapot's question box, in English: the labels of GUI/Common/Cooking.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  add = "Add",
  reset = "Empty",
  cancel = "Cancel",
}
dofile("GUI/Common/Cooking.lua")
