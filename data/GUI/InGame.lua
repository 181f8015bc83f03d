-- The in-game interface, laid over the scenes and behind every game screen. Positions are
-- centres given in logical units (480 x 320, y up) and turned into fractions of the screen.
local function at(x, y)
  return {x / 480, 1 - y / 320}
end

local function size(width, height)
  return {width / 480, height / 320}
end

local function look(picture)
  return KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = picture }
end

local function button(name, x, y, width, height, up, down)
  return KaButtonLayout{ name = name, sizeType = Percent, size = size(width, height),
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(x, y),
    upLayout = look(up), downLayout = look(down) }
end

KaLayout{ name = "inGame", sizeType = Percent, size = {1, 1},
  button("inventoryButton", 446, 294, 40, 40, "2D/Menus/InGame/Bag.png", "2D/Menus/InGame/Bag_down.png"),
  button("helpButton", 446, 250, 40, 40, "2D/Menus/InGame/Help.png", "2D/Menus/InGame/Help_down.png"),
  KaSpriteLayout{ name = "currentObjectSprite", sizeType = Percent, size = size(40, 40),
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(446, 206) },
  -- The gauge: the full picture is bottom-anchored in the empty one, and its height follows
  -- the health.
  KaSpriteLayout{ name = "healthEmpty", sizeType = Percent, size = size(16, 96),
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(24, 250),
    image = "2D/Menus/InGame/HealthEmpty.png",
    KaSpriteLayout{ name = "healthFull", sizeType = Percent, size = {1, 1},
      positionType = Percent, anchor = {0.5, 1, 0}, position = {0.5, 1},
      image = "2D/Menus/InGame/HealthFull.png" } },
  -- Movies: a black backdrop that takes the clicks, the video over it and the skip button on top.
  KaButtonLayout{ name = "videoBackgroundButton", sizeType = Percent, size = {1, 1}, visible = false,
    upLayout = look("2D/Menus/InGame/VideoBackground.png") },
  KaVideoLayout{ name = "video", sizeType = Percent, size = {1, 1}, ratio = 1.5, ratioMode = LetterBox,
    visible = false },
  button("skipVideoButton", 427, 32, 80, 40, "2D/Menus/InGame/Skip.png", "2D/Menus/InGame/Skip_down.png") }
