-- The brief notice of a small step in a room (a thing put into the teapot): the strip along the
-- top of the screen (GUI/Common/NoticeStrip.lua), staying as long as its longest text takes to
-- read and no longer, so that it is gone soon after the player walks on.
dofile("GUI/Common/NoticeStrip.lua")
dofile("GUI/Common/Notice.lua")
NoticeFades(250, 3000, {0, 1})
