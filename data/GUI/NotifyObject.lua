-- The notice of a taken object, and of the story's short notes: the strip along the top of the
-- screen (GUI/Common/NoticeStrip.lua).
dofile("GUI/Common/NoticeStrip.lua")
dofile("GUI/Common/Notice.lua")
NoticeFades(250, 4600, {0, 1})
