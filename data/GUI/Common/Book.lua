-- The open book both the diary and the recipe book show: the book's picture fills the screen
-- (it also keeps clicks from the screens behind), with its two pages, the arrows at the bottom
-- corners and the quit button at the top right. Page GUIs put their roots into "textZone",
-- which covers the whole screen, so a page places its buttons in screen fractions on the side
-- its index puts it on. Positions are centres in logical units (480 x 320, y up) turned into
-- fractions of the screen. Book GUI files run this file, then call OpenBook (the working folder
-- is the data folder).
local function at(x, y)
  return {x / 480, 1 - y / 320}
end

local function size(width, height)
  return {width / 480, height / 320}
end

local function look(picture)
  return KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = picture }
end

local function button(name, x, y, width, height, up, down)
  return KaButtonLayout{ name = name, sizeType = Percent, size = size(width, height),
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(x, y),
    upLayout = look(up), downLayout = look(down), validationSound = "Sounds/SFX/Clic_prec-suiv.wav" }
end

local function page(name, x)
  return KaSpriteLayout{ name = name, sizeType = Percent, size = size(200, 260),
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(x, 165) }
end

function OpenBook(name, picture)
  return KaButtonLayout{ name = name, sizeType = Percent, size = {1, 1},
    look(picture),
    page("leftPage", 132),
    page("rightPage", 348),
    KaLayout{ name = "textZone", sizeType = Percent, size = {1, 1} },
    button("previousPage", 58, 29, 40, 40, "2D/Books/Previous.png", "2D/Books/Previous_down.png"),
    button("nextPage", 422, 29, 40, 40, "2D/Books/Next.png", "2D/Books/Next_down.png"),
    button("quit", 437, 298, 40, 40, "2D/Books/Close.png", "2D/Books/Close_down.png") }
end
