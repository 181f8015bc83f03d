-- The open book both the diary and the recipe book show: the book's picture on the plate, kept
-- to its shape in the middle of the window between black bands (the whole window also keeps
-- clicks from the screens behind), with its two pages, the arrows at the bottom corners and the
-- game's close button at the top right. Page GUIs put their roots into "textZone", which covers
-- the whole plate, so a page places its buttons in fractions of the plate on the side its index
-- puts it on. Book GUI files run this file, then call OpenBook (the working folder is the data
-- folder).
local ui = dofile("GUI/Common/Place.lua")
local TURN = "Sounds/SFX/Clic_prec-suiv.wav"

local function page(name, x)
  return ui.place(KaSpriteLayout, { name = name }, x, 165, 200, 260)
end

function OpenBook(name, picture)
  return KaButtonLayout{ name = name, sizeType = Percent, size = {1, 1},
    ui.look(ui.BAND),
    ui.plate(picture, {
      page("leftPage", 132),
      page("rightPage", 348),
      KaLayout{ name = "textZone", sizeType = Percent, size = {1, 1} },
      ui.button("previousPage", 58, 29, 40, 40, "2D/Books/Previous.png", "2D/Books/Previous_down.png", TURN),
      ui.button("nextPage", 422, 29, 40, 40, "2D/Books/Next.png", "2D/Books/Next_down.png", TURN),
      ui.close("quit", 437, 298) }) }
end
