-- The tool box: the close-up at the left (its picture is the "object" button's look, and the
-- zoom GUI's zones go into "interactionZone" over it), four tool slots at the right, the text
-- of the selected tool under the close-up and the way back. The full-screen blocker comes
-- first: the box also opens over the running scene.
local function at(x, y)
  return {x / 480, 1 - y / 320}
end

local function size(width, height)
  return {width / 480, height / 320}
end

local function look(picture)
  return KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = picture }
end

local function slot(index, x, y)
  return KaLayout{ name = "page0Slot" .. index, sizeType = Percent, size = size(48, 48),
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(x, y) }
end

local ZOOM = { sizeType = Percent, size = {0.55, 0.75}, positionType = Percent, position = {0.05, 0.05} }

KaLayout{ name = "toolBox", sizeType = Percent, size = {1, 1},
  KaButtonLayout{ name = "blocker", sizeType = Percent, size = {1, 1}, upLayout = look("2D/Inventory/ToolBoxPanel.png") },
  KaButtonLayout{ name = "object", sizeType = ZOOM.sizeType, size = ZOOM.size, positionType = ZOOM.positionType,
    anchor = {0, 0, 0}, position = ZOOM.position,
    upLayout = KaSpriteLayout{ name = "objectUpSprite", sizeType = Percent, size = {1, 1} } },
  KaLayout{ name = "interactionZone", sizeType = ZOOM.sizeType, size = ZOOM.size, positionType = ZOOM.positionType,
    anchor = {0, 0, 0}, position = ZOOM.position },
  KaLayout{ name = "page0", sizeType = Percent, size = {1, 1},
    slot(0, 355, 270), slot(1, 355, 216), slot(2, 355, 162), slot(3, 355, 107) },
  KaSpriteLayout{ name = "selectionSprite", sizeType = Percent, size = size(56, 56),
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(355, 270), image = "2D/Inventory/Selection.png" },
  KaTextLayout{ name = "text", sizeType = Percent, size = size(264, 50), positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = at(156, 34) },
  KaButtonLayout{ name = "quit", sizeType = Percent, size = size(72, 32), positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = at(437, 32),
    upLayout = look("2D/Inventory/MenuButton_Quit.png"), downLayout = look("2D/Inventory/MenuButton_Quit_down.png"),
    validationSound = "Sounds/SFX/ChoixMenu.wav" } }
