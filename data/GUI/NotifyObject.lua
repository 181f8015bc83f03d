-- The notice of a taken object: a parchment panel near the top of the screen with the object's
-- name, and a small icon beside it. "sprite" holds the panel and the text so that its colour
-- fades both; "image" fades beside it.
local function at(x, y)
  return {x / 480, 1 - y / 320}
end

KaLayout{ name = "notify", sizeType = Percent, size = {240 / 480, 48 / 320},
  positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(240, 272), visible = false,
  KaLayout{ name = "sprite", sizeType = Percent, size = {1, 1},
    KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = "2D/Menus/InGame/NoticePanel.png" },
    KaTextLayout{ name = "text", sizeType = Percent, size = {0.7, 0.5},
      positionType = Percent, anchor = {0, 0, 0}, position = {0.22, 0.3} } },
  KaSpriteLayout{ name = "image", sizeType = Percent, size = {32 / 240, 32 / 48},
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = {0.1, 0.5},
    image = "2D/Menus/InGame/NoticeIcon.png" } }

KaColorLinearAnimation{ name = "fadeIn", duration = 250,
  startValue = {255, 255, 255, 0}, endValue = {255, 255, 255, 255}, curve = {0, 1} }
KaColorLinearAnimation{ name = "visible", duration = 1500,
  startValue = {255, 255, 255, 255}, endValue = {255, 255, 255, 255}, curve = {0, 1} }
KaColorLinearAnimation{ name = "fadeOut", duration = 250,
  startValue = {255, 255, 255, 255}, endValue = {255, 255, 255, 0}, curve = {0, 1} }
KaColorLinearAnimation{ name = "fadeInImage", duration = 250,
  startValue = {255, 255, 255, 0}, endValue = {255, 255, 255, 255}, curve = {0, 1} }
KaColorLinearAnimation{ name = "visibleImage", duration = 1500,
  startValue = {255, 255, 255, 255}, endValue = {255, 255, 255, 255}, curve = {0, 1} }
KaColorLinearAnimation{ name = "fadeOutImage", duration = 250,
  startValue = {255, 255, 255, 255}, endValue = {255, 255, 255, 0}, curve = {0, 1} }
