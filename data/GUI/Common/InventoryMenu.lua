-- The frame of the in-game menu: the close button in the top right corner and, under it, the
-- column of the diary, the recipe book and the way back to the main menu (the game is saved
-- first). It lies above the inventory, so it holds only buttons; the inventory's own panel takes
-- the other clicks. Its buttons lie on a plate kept to the screen's shape, as the inventory's
-- panel does. Places are centres in logical units (GUI/Common/Place.lua). The words come from
-- WORDS, set by InventoryMenu/<language>/InventoryMenu.lua, which runs this file.
local ui = dofile("GUI/Common/Place.lua")

local function button(name, y, picture, label)
  local stem = "2D/Inventory/MenuButton_" .. picture
  local t = { name = name, validationSound = ui.CLICK,
    upLayout = ui.signed(stem .. ".png", label), downLayout = ui.signed(stem .. "_down.png", label) }
  return ui.place(KaButtonLayout, t, 377, y, 170, 26)
end

KaLayout{ name = "inventoryMenu", sizeType = Percent, size = {1, 1}, ui.plate(nil, {
  -- Where the scene's bag button, which opened the menu, is in a window of the screen's shape.
  ui.close("quitButton", 446, 294),
  button("diary", 244, "Diary", WORDS.diary),
  button("recipies", 212, "Recipes", WORDS.recipes),
  button("mainMenuButton", 180, "MainMenu", WORDS.mainMenu) }) }
