-- The question the main and load menus ask before a step that cannot be undone. The box
-- "confirm" is a full-screen button without looks, so it keeps clicks from the menu behind
-- while it is shown; "yes" and "no" sit side by side under the question, the box and the answers
-- on a plate kept to the screen's shape, over the dimmed window. The question (XML markup) and
-- the answers come from WORDS, set by the confirmation's file of the player's language
-- (GUI/<language>/ConfirmNewGame.lua, ConfirmLoadGame.lua), which runs this file.
local ui = dofile("GUI/Common/Place.lua")

local function answer(name, x, label)
  return KaButtonLayout(ui.menuLooks({ name = name, sizeType = Percent, size = {0.2, 0.09}, positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = {x, 0.6} }, label))
end

KaButtonLayout{ name = "confirm", sizeType = Percent, size = {1, 1},
  ui.look("2D/Menus/Common/Dim.png"),
  ui.plate(nil, {
  KaSpriteLayout{ sizeType = Percent, size = {0.6, 0.4}, positionType = Percent, anchor = {0.5, 0.5, 0},
    position = {0.5, 0.5}, image = "2D/Menus/Common/Panel.png",
    KaTextLayout{ sizeType = Percent, size = {0.9, 0.4}, positionType = Percent, anchor = {0.5, 0, 0},
      position = {0.5, 0.12}, text = ui.LABEL .. WORDS.question } },
  answer("yes", 0.375, WORDS.yes),
  answer("no", 0.625, WORDS.no) }) }
