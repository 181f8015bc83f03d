-- The tool box: the close-up at the top left (its picture is the "object" button's look, and
-- the zoom GUI's zones go into "interactionZone" over it), four tool slots at the right, the
-- text of the selected tool on the plate under the close-up and the way back. The full-screen
-- blocker comes first: the box also opens over the running scene. Places are centres in logical
-- units (GUI/Common/Place.lua).
local ui = dofile("GUI/Common/Place.lua")

local function slot(index, x, y)
  return ui.place(KaLayout, { name = "page0Slot" .. index }, x, y, 48, 48)
end

local ZOOM = { sizeType = Percent, size = {0.55, 0.68}, positionType = Percent, position = {0.05, 0.05} }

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
  -- On the plate of the panel picture (x 22 to 290, y 10 to 80), with a margin all round.
  ui.place(KaTextLayout, { name = "text" }, 156, 45, 252, 54),
  ui.close("quit") }
