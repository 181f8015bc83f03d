-- The cooking question box. A full-screen blocker keeps clicks from the scene while the box is
-- up; the three answers sit in a row under the texts. The texts stand close under each other,
-- what the teapot holds first, then the question to add (most often asked), then the one to
-- empty it, so that the empty teapot's two lines leave no gap between them. Places are centres in logical units
-- (GUI/Common/Place.lua). Its labels come from WORDS (set by Cooking/<language>/CookingGUI.lua,
-- which runs this file).
local ui = dofile("GUI/Common/Place.lua")

local function answer(name, x, label)
  return KaButtonLayout(ui.menuLooks({ name = name, sizeType = Percent, size = ui.size(76, 30), positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = ui.at(x, 93) }, label))
end

local function line(name, y)
  return ui.place(KaTextLayout, { name = name }, 240, y, 330, 24)
end

KaLayout{ name = "cooking", sizeType = Percent, size = {1, 1},
  KaButtonLayout{ name = "blocker", sizeType = Percent, size = {1, 1},
    upLayout = ui.look("2D/Menus/Common/Dim.png") },
  ui.place(KaSpriteLayout, { image = "2D/Menus/Common/Paper.png" }, 240, 150, 360, 160),
  line("textContains", 198),
  line("textAdd", 172),
  line("textReset", 146),
  answer("add", 156, WORDS.add),
  answer("reset", 240, WORDS.reset),
  answer("cancel", 324, WORDS.cancel) }
