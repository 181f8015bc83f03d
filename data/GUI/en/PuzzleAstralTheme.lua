-- The sky dial, in English: the labels of GUI/Common/PuzzleAstralTheme.lua. Written by
-- tools/make-sample-data from its table of words.
WORDS = {
  years = "Years",
  marks = "Marks",
  rule = "Turn each ring until it stands on its mark (tick Marks to see them), then count the years up to twelve: every ring keeps its own pace.",
  close = "Close",
}
dofile("GUI/Common/PuzzleAstralTheme.lua")
