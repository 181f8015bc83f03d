-- The orrery, in English: the labels of GUI/Common/PuzzlePlanets.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  marks = "Marks",
}
dofile("GUI/Common/PuzzlePlanets.lua")
