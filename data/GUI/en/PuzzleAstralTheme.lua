-- The sky dial, in English: the labels of GUI/Common/PuzzleAstralTheme.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  years = "Years",
  marks = "Marks",
  rule = "Turn each ring with its button until it stands on its mark (tick Marks to see them). Once all six are on their marks, set Years to twelve with + and -, and the dial is set.",
  close = "Close",
}
dofile("GUI/Common/PuzzleAstralTheme.lua")
