-- The layout of the notices that show along the top of the screen: a parchment strip along the
-- top edge, between the left edge and the column of round buttons on the right, with the text
-- (up to two lines) and a small icon at its left end. The band it takes holds nothing of the
-- screens a notice comes over: the scene's buttons stand beside it, and the bag, the zoomed
-- documents and the puzzles begin below it. "sprite" holds the panel and the text so that its
-- colour fades both; "image", kept to its shape, fades beside it. A notice GUI file runs this
-- file, then sets its fades (GUI/Common/Notice.lua).
local ui = dofile("GUI/Common/Place.lua")

ui.place(KaLayout, { name = "notify", visible = false,
  KaLayout{ name = "sprite", sizeType = Percent, size = {1, 1},
    ui.look("2D/Menus/InGame/NoticePanel.png"),
    KaTextLayout{ name = "text", sizeType = Percent, size = {0.84, 0.9},
      positionType = Percent, anchor = {0, 0, 0}, position = {0.12, 0.11} } },
  KaSpriteLayout{ name = "image", sizeType = Percent, size = {22 / 360, 22 / 32}, ratioMode = LetterBox,
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = {0.06, 0.5},
    image = "2D/Menus/InGame/NoticeIcon.png" } }, 240, 304, 360, 32)
