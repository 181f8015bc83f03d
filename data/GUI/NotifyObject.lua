-- The notice of a taken object: a parchment panel near the top of the screen with the object's
-- name, and a small icon beside it. "sprite" holds the panel and the text so that its colour
-- fades both; "image" fades beside it.
local ui = dofile("GUI/Common/Place.lua")

ui.place(KaLayout, { name = "notify", visible = false,
  KaLayout{ name = "sprite", sizeType = Percent, size = {1, 1},
    ui.look("2D/Menus/InGame/NoticePanel.png"),
    KaTextLayout{ name = "text", sizeType = Percent, size = {0.7, 0.5},
      positionType = Percent, anchor = {0, 0, 0}, position = {0.22, 0.3} } },
  KaSpriteLayout{ name = "image", sizeType = Percent, size = {32 / 240, 32 / 48},
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = {0.1, 0.5},
    image = "2D/Menus/InGame/NoticeIcon.png" } }, 240, 272, 240, 48)

dofile("GUI/Common/Notice.lua")
NoticeFades(250, 4600, {0, 1})
