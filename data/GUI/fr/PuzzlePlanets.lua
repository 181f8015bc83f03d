-- The orrery, in French: the labels of GUI/Common/PuzzlePlanets.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  marks = "Repères",
}
dofile("GUI/Common/PuzzlePlanets.lua")
