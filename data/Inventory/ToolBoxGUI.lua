-- The tool box: the close-up at the left (its picture is the "object" button's look, and the
-- zoom GUI's zones go into "interactionZone" over it), four tool slots at the right, the text
-- of the selected tool under the close-up and the way back. The full-screen blocker comes
-- first: the box also opens over the running scene. Places are centres in logical units
-- (GUI/Common/Place.lua).
local ui = dofile("GUI/Common/Place.lua")

local function slot(index, x, y)
  return ui.place(KaLayout, { name = "page0Slot" .. index }, x, y, 48, 48)
end

local ZOOM = { sizeType = Percent, size = {0.55, 0.75}, positionType = Percent, position = {0.05, 0.05} }

KaLayout{ name = "toolBox", sizeType = Percent, size = {1, 1},
  KaButtonLayout{ name = "blocker", sizeType = Percent, size = {1, 1}, upLayout = ui.look("2D/Inventory/ToolBoxPanel.png") },
  KaButtonLayout{ name = "object", sizeType = ZOOM.sizeType, size = ZOOM.size, positionType = ZOOM.positionType,
    anchor = {0, 0, 0}, position = ZOOM.position,
    upLayout = KaSpriteLayout{ name = "objectUpSprite", sizeType = Percent, size = {1, 1} } },
  KaLayout{ name = "interactionZone", sizeType = ZOOM.sizeType, size = ZOOM.size, positionType = ZOOM.positionType,
    anchor = {0, 0, 0}, position = ZOOM.position },
  KaLayout{ name = "page0", sizeType = Percent, size = {1, 1},
    slot(0, 355, 270), slot(1, 355, 216), slot(2, 355, 162), slot(3, 355, 107) },
  ui.place(KaSpriteLayout, { name = "selectionSprite", image = "2D/Inventory/Selection.png" }, 355, 270, 56, 56),
  ui.place(KaTextLayout, { name = "text" }, 156, 34, 264, 50),
  ui.close("quit") }
