-- The question the main and load menus ask before a step that cannot be undone. The box
-- "confirm" is a full-screen button without looks, so it keeps clicks from the menu behind
-- while it is shown; "yes" and "no" sit side by side under the question. Confirmation GUI
-- files run this file, then call Confirm with their question (XML markup).
local ui = dofile("GUI/Common/Place.lua")

local function answer(name, x, label)
  return KaButtonLayout(ui.menuLooks({ name = name, sizeType = Percent, size = {0.2, 0.09}, positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = {x, 0.6} }, label))
end

function Confirm(question)
  return KaButtonLayout{ name = "confirm", sizeType = Percent, size = {1, 1},
    ui.look("2D/Menus/Common/Dim.png"),
    KaSpriteLayout{ sizeType = Percent, size = {0.6, 0.4}, positionType = Percent, anchor = {0.5, 0.5, 0},
      position = {0.5, 0.5}, image = "2D/Menus/Common/Panel.png",
      KaTextLayout{ sizeType = Percent, size = {0.9, 0.4}, positionType = Percent, anchor = {0.5, 0, 0},
        position = {0.5, 0.12}, text = ui.LABEL .. question } },
    answer("yes", 0.375, "Yes"),
    answer("no", 0.625, "No") }
end
