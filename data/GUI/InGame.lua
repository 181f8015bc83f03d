-- The in-game interface, laid over the scenes and behind every game screen. Places are
-- centres in logical units (GUI/Common/Place.lua). It lies over the whole window, as the scene
-- does, and each of its pictures keeps its shape whatever the window's (ui.keep).
local ui = dofile("GUI/Common/Place.lua")

KaLayout{ name = "inGame", sizeType = Percent, size = {1, 1},
  -- Everything shown during play stands above the height at which the rooms' markers pass as
  -- the player turns at the level look (the doorways' rings and the higher things of the rooms),
  -- so that no marker slides under it: the bag's button in the top right corner beside the
  -- notice strip, the help button under it, the gauge in the top left corner.
  ui.keptButton("inventoryButton", 446, 294, 40, 40, "2D/Menus/InGame/Bag.png", "2D/Menus/InGame/Bag_down.png"),
  ui.keptButton("helpButton", 446, 253, 40, 40, "2D/Menus/InGame/Help.png", "2D/Menus/InGame/Help_down.png"),
  -- The object in hand: its picture on a slot of the bag's look, beside the help button under
  -- the bag's button, which shows only while an object is in hand. The slot is a button without
  -- an action, so that a click on it reaches nothing of the scene under it. It stands a little
  -- higher than the help button, clear of the top of the teapot's question box.
  ui.keep(KaButtonLayout, { name = "currentObjectFrame",
    ui.look("2D/Menus/InGame/Hand.png"),
    KaSpriteLayout{ name = "currentObjectSprite", sizeType = Percent, size = {0.84, 0.84},
      positionType = Percent, anchor = {0.5, 0.5, 0}, position = {0.5, 0.5} } }, 398, 258, 40, 40),
  -- The gauge: the full picture is bottom-anchored in the empty one, and its height follows
  -- the health.
  ui.keep(KaSpriteLayout, { name = "healthEmpty", image = "2D/Menus/InGame/HealthEmpty.png",
    KaSpriteLayout{ name = "healthFull", sizeType = Percent, size = {1, 1},
      positionType = Percent, anchor = {0.5, 1, 0}, position = {0.5, 1},
      image = "2D/Menus/InGame/HealthFull.png" } }, 24, 276, 16, 72),
  -- Movies: a black backdrop that takes the clicks, the video over it and the skip button on top.
  KaButtonLayout{ name = "videoBackgroundButton", sizeType = Percent, size = {1, 1}, visible = false,
    upLayout = ui.look("2D/Menus/InGame/VideoBackground.png") },
  KaVideoLayout{ name = "video", sizeType = Percent, size = {1, 1}, ratio = 1.5, ratioMode = LetterBox,
    visible = false },
  ui.keptButton("skipVideoButton", 427, 32, 80, 40, "2D/Menus/InGame/Skip.png", "2D/Menus/InGame/Skip_down.png") }
