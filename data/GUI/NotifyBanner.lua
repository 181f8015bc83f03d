-- A notice written across a dark banner near the foot of the screen, for the scripts' own
-- messages; it fades a little slower than the object notice.
local function at(x, y)
  return {x / 480, 1 - y / 320}
end

KaLayout{ name = "notify", sizeType = Percent, size = {440 / 480, 40 / 320},
  positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(240, 72), visible = false,
  KaLayout{ name = "sprite", sizeType = Percent, size = {1, 1},
    KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = "2D/Menus/InGame/NoticeBanner.png" },
    KaTextLayout{ name = "text", sizeType = Percent, size = {0.8, 0.6},
      positionType = Percent, anchor = {0, 0, 0}, position = {0.12, 0.25} } },
  KaSpriteLayout{ name = "image", sizeType = Percent, size = {32 / 440, 32 / 40},
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = {0.05, 0.5},
    image = "2D/Menus/InGame/NoticeIcon.png" } }

KaColorLinearAnimation{ name = "fadeIn", duration = 400,
  startValue = {255, 255, 255, 0}, endValue = {255, 255, 255, 255}, curve = {0, 1} }
KaColorLinearAnimation{ name = "visible", duration = 2000,
  startValue = {255, 255, 255, 255}, endValue = {255, 255, 255, 255}, curve = {0, 1} }
KaColorLinearAnimation{ name = "fadeOut", duration = 400,
  startValue = {255, 255, 255, 255}, endValue = {255, 255, 255, 0}, curve = {0, 0.5, 1} }
KaColorLinearAnimation{ name = "fadeInImage", duration = 400,
  startValue = {255, 255, 255, 0}, endValue = {255, 255, 255, 255}, curve = {0, 1} }
KaColorLinearAnimation{ name = "visibleImage", duration = 2000,
  startValue = {255, 255, 255, 255}, endValue = {255, 255, 255, 255}, curve = {0, 1} }
KaColorLinearAnimation{ name = "fadeOutImage", duration = 400,
  startValue = {255, 255, 255, 255}, endValue = {255, 255, 255, 0}, curve = {0, 0.5, 1} }
