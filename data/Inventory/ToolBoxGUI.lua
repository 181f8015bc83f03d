-- The tool box: the close-up at the top left (its picture is the "object" button's look, and
-- the zoom GUI's zones go into "interactionZone" over it), four tool slots at the right, the
-- text of the selected tool on the plate along the bottom and the way back in the top right
-- corner, where it covers the bag's close button when the box opens over the bag and, in a
-- window of the screen's shape, the scene's bag button when it opens over the scene. The
-- full-screen blocker comes first: the box also opens over the running scene. The rest lies on
-- the plate kept to the screen's shape between black bands. The close-up and the tool column
-- begin below the band along the top where notices show (GUI/Common/NoticeStrip.lua). Places are
-- centres in logical units (GUI/Common/Place.lua).
local ui = dofile("GUI/Common/Place.lua")

-- A tool fills its slot, which lies on the slot's square of the panel picture (38 units) with a
-- band of the square all round; the selection frame rings the square, within the column's panel.
local function slot(index, x, y)
  return ui.place(KaLayout, { name = "page0Slot" .. index }, x, y, 32, 32)
end

-- The frame of the close-up on the panel picture: x 22 to 290, y 108 to 278 (rows 42 to 212).
local ZOOM = { sizeType = Percent, size = {268 / 480, 170 / 320}, positionType = Percent, position = {22 / 480, 42 / 320} }

KaLayout{ name = "toolBox", sizeType = Percent, size = {1, 1},
  KaButtonLayout{ name = "blocker", sizeType = Percent, size = {1, 1}, upLayout = ui.look(ui.BAND) },
  ui.plate("2D/Inventory/ToolBoxPanel.png", {
  KaButtonLayout{ name = "object", sizeType = ZOOM.sizeType, size = ZOOM.size, positionType = ZOOM.positionType,
    anchor = {0, 0, 0}, position = ZOOM.position,
    upLayout = KaSpriteLayout{ name = "objectUpSprite", sizeType = Percent, size = {1, 1} } },
  KaLayout{ name = "interactionZone", sizeType = ZOOM.sizeType, size = ZOOM.size, positionType = ZOOM.positionType,
    anchor = {0, 0, 0}, position = ZOOM.position },
  KaLayout{ name = "page0", sizeType = Percent, size = {1, 1},
    slot(0, 355, 254), slot(1, 355, 213), slot(2, 355, 172), slot(3, 355, 131) },
  ui.place(KaSpriteLayout, { name = "selectionSprite", image = "2D/Inventory/Selection.png" }, 355, 254, 42, 42),
  -- On the plate of the panel picture (x 18 to 462, y 8 to 100), with a margin all round.
  ui.place(KaTextLayout, { name = "text" }, 240, 54, 420, 70),
  -- Where the bag's close button is (GUI/Common/InventoryMenu.lua), and the scene's bag button in
  -- a window of the screen's shape.
  ui.close("quit", 446, 294) }) }
