-- The cooking question box. A full-screen blocker keeps clicks from the scene while the box is
-- up; the three answers sit in a row under the texts. The texts stand close under each other,
-- what the teapot holds first, then the question to add (most often asked), then the one to
-- empty it. The box looks the same at every opening: an answer the program hides (nothing to
-- add, nothing to empty) leaves its greyed picture in its place, and a question it does not ask
-- leaves this file's line saying why, so each answer is always at the same place. The box lies on
-- a plate kept to the screen's shape, over the dimmed window. Places are centres in logical units
-- (GUI/Common/Place.lua). Its labels come from WORDS (set by Cooking/<language>/CookingGUI.lua,
-- which runs this file).
local ui = dofile("GUI/Common/Place.lua")

local function answer(name, x, label)
  return KaButtonLayout(ui.menuLooks({ name = name, sizeType = Percent, size = ui.size(76, 30), positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = ui.at(x, 93) }, label))
end

local LINE = '<section style="left"/><color r="20" g="20" b="40"/><font file="Common/Fonts/Arial_r_16.tef"/>'
local GREY = '<section style="center"/><color r="150" g="150" b="150"/><font file="Common/Fonts/Arial_r_16.tef"/>'

local function line(name, y, text)
  return ui.place(KaTextLayout, { name = name, text = text and LINE .. text or nil }, 240, y, 316, 24)
end

-- The greyed look of an answer, under its button.
local function unavailable(x, label)
  return ui.place(KaLayout, { ui.labelled("2D/Menus/Common/Button_disabled.png", label, GREY) }, x, 93, 76, 30)
end

KaLayout{ name = "cooking", sizeType = Percent, size = {1, 1},
  KaButtonLayout{ name = "blocker", sizeType = Percent, size = {1, 1},
    upLayout = ui.look("2D/Menus/Common/Dim.png") },
  ui.plate(nil, {
  -- The paper keeps clear of the in-game interface's column on the right at every window shape.
  ui.place(KaSpriteLayout, { image = "2D/Menus/Common/Paper.png" }, 240, 150, 344, 160),
  line("textContains", 198),
  line("textAdd", 172, WORDS.pick),
  line("textReset", 146, WORDS.nothing),
  unavailable(156, WORDS.add),
  unavailable(240, WORDS.reset),
  answer("add", 156, WORDS.add),
  answer("reset", 240, WORDS.reset),
  answer("cancel", 324, WORDS.cancel) }) }
