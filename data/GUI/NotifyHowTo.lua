-- The notice that tells how a puzzle is played, given as it opens: the strip along the top of the
-- screen (GUI/Common/NoticeStrip.lua), above the puzzle, staying as long as its longer text takes
-- to read.
dofile("GUI/Common/NoticeStrip.lua")
dofile("GUI/Common/Notice.lua")
NoticeFades(250, 7800, {0, 1})
