-- A notice written across a dark banner near the foot of the screen, for the scripts' own
-- messages; it fades a little slower than the object notice.
local ui = dofile("GUI/Common/Place.lua")

ui.place(KaLayout, { name = "notify", visible = false,
  KaLayout{ name = "sprite", sizeType = Percent, size = {1, 1},
    ui.look("2D/Menus/InGame/NoticeBanner.png"),
    KaTextLayout{ name = "text", sizeType = Percent, size = {0.8, 0.6},
      positionType = Percent, anchor = {0, 0, 0}, position = {0.12, 0.25} } },
  KaSpriteLayout{ name = "image", sizeType = Percent, size = {32 / 440, 32 / 40},
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = {0.05, 0.5},
    image = "2D/Menus/InGame/NoticeIcon.png" } }, 240, 72, 440, 40)

dofile("GUI/Common/Notice.lua")
NoticeFades(400, 4600, {0, 0.5, 1})
