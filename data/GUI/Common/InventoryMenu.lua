-- The frame of the in-game menu: its four buttons in the right column. It lies above the
-- inventory, so it holds only buttons; the inventory's own panel takes the other clicks.
-- Places are centres in logical units (GUI/Common/Place.lua).
local ui = dofile("GUI/Common/Place.lua")

local function button(name, x, y, picture)
  local stem = "2D/Inventory/MenuButton_" .. picture
  return ui.button(name, x, y, 72, 32, stem .. ".png", stem .. "_down.png", ui.CLICK)
end

KaLayout{ name = "inventoryMenu", sizeType = Percent, size = {1, 1},
  ui.close("quitButton", 433, 288),
  button("diary", 433, 240, "Diary"),
  button("recipies", 433, 192, "Recipes"),
  button("mainMenuButton", 433, 144, "MainMenu") }
