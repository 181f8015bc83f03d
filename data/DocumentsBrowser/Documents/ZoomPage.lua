-- What every zoomed document page shares: the root over the zoom picture, in whose places
-- (fractions of the picture, y down) the page's buttons lie, and the common close button
-- (GUI/Common/Place.lua) beside the picture's bottom-right corner, in the middle of the screen's
-- margin, as far from the picture's edge as from the window's, clear of the page's text. The close
-- button is the page's "button3", by which the story closes the document (Inventory/ToolBox.lua);
-- buttons 0 to 2 are the page's own. A page file makes its root with page.root(...), given its
-- own buttons made by page.button.
local ui = dofile("GUI/Common/Place.lua")

-- The zoom picture's size in logical units.
local W, H = 384, 288
-- The margin right of the picture, an eighth of the screen's width, in the picture's units.
local MARGIN = W / 6

local page = {}

-- A button of the page, w x h units, centred at (x, y) units of the picture from its top-left
-- corner.
function page.button(t, x, y, w, h)
  t.sizeType = Percent
  t.size = {w / W, h / H}
  t.positionType = Percent
  t.anchor = {0.5, 0.5, 0}
  t.position = {x / W, y / H}
  return KaButtonLayout(t)
end

-- The page's root holding its own buttons and the close button.
function page.root(...)
  local root = { name = "root", sizeType = Percent, size = {1, 1}, ... }
  root[#root + 1] = page.button({ name = "button3", upLayout = ui.look(ui.CLOSE), downLayout = ui.look(ui.CLOSE_DOWN),
    validationSound = ui.CLICK }, W + MARGIN / 2, H - 20, 40, 40)
  return KaLayout(root)
end

return page
