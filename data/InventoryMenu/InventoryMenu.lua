-- The frame of the in-game menu: its four buttons in the right column. It lies above the
-- inventory, so it holds only buttons; the inventory's own panel takes the other clicks.
local function at(x, y)
  return {x / 480, 1 - y / 320}
end

local function look(picture)
  return KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = picture }
end

local function button(name, x, y, picture)
  local stem = "2D/Inventory/MenuButton_" .. picture
  return KaButtonLayout{ name = name, sizeType = Percent, size = {72 / 480, 32 / 320},
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(x, y),
    upLayout = look(stem .. ".png"), downLayout = look(stem .. "_down.png"),
    validationSound = "Sounds/SFX/ChoixMenu.wav" }
end

KaLayout{ name = "inventoryMenu", sizeType = Percent, size = {1, 1},
  button("quitButton", 433, 288, "Quit"),
  button("diary", 433, 240, "Diary"),
  button("recipies", 433, 192, "Recipes"),
  button("mainMenuButton", 433, 48, "MainMenu") }
