-- The placement helpers of the GUI files. Places are logical units of the 480 x 320 screen
-- (x from the left, y up from the bottom) turned into fractions of the screen (y down); a
-- placed layout is centred on its place. A GUI file takes them with
--   local ui = dofile("GUI/Common/Place.lua")
-- (the working folder is the data folder).
local W, H = 480, 320
local ui = {}

-- The markup that starts a centred white label in the menus' font.
ui.LABEL = '<section style="center"/><color r="255" g="255" b="255"/><font file="Common/Fonts/Arial_r_16.tef"/>'
-- The click of the menus' buttons and boxes.
ui.CLICK = "Sounds/SFX/ChoixMenu.wav"

-- The screen fractions of the point (x, y).
function ui.at(x, y)
  return {x / W, 1 - y / H}
end

-- The screen fractions of a width x height rectangle.
function ui.size(width, height)
  return {width / W, height / H}
end

-- make(t) with t centred at (x, y), w x h units.
function ui.place(make, t, x, y, w, h)
  t.sizeType = Percent
  t.size = ui.size(w, h)
  t.positionType = Percent
  t.anchor = {0.5, 0.5, 0}
  t.position = ui.at(x, y)
  return make(t)
end

-- make(t) as ui.place makes it, kept to the shape of w x h units: in a parent of another shape
-- than the screen's it is as large as fits its place, so that a round button stays round and a
-- square slot square whatever the window's shape.
function ui.keep(make, t, x, y, w, h)
  t.ratio = w / h
  t.ratioMode = LetterBox
  return ui.place(make, t, x, y, w, h)
end

-- make(t) over the whole of its parent.
function ui.whole(make, t)
  t.sizeType = Percent
  t.size = {1, 1}
  return make(t)
end

-- A picture over the whole of its parent: the look of a button or a check box.
function ui.look(picture)
  return KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = picture }
end

-- The "plate": the 480 x 320 screen kept to that shape in the middle of its parent, showing
-- picture (when given) under parts (a list of layouts placed in its units), so that what lies on
-- it keeps its shape whatever the window's.
function ui.plate(picture, parts)
  local plate = { name = "plate", sizeType = Percent, size = {1, 1}, ratio = W / H, ratioMode = LetterBox,
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = {0.5, 0.5} }
  if picture then
    plate[1] = ui.look(picture)
  end
  for _, part in ipairs(parts) do
    plate[#plate + 1] = part
  end
  return KaLayout(plate)
end

-- The black band that fills the window around a plate.
ui.BAND = "2D/Menus/Common/Band.png"

-- A flat puzzle's screen, named name, over the whole window: the "blocker", which fills the
-- window with black and takes every click that no button takes, so nothing reaches the scene
-- below, and on it the plate with picture under parts.
function ui.puzzleScreen(name, picture, parts)
  return KaLayout{ name = name, sizeType = Percent, size = {1, 1},
    ui.whole(KaButtonLayout, { name = "blocker", ui.look(ui.BAND) }),
    ui.plate(picture, parts) }
end

-- A picture over the whole of its parent with a label written across its middle, in font
-- (the white label when none is given).
function ui.labelled(picture, label, font)
  return KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = picture,
    KaTextLayout{ sizeType = Percent, size = {1, 0.6}, positionType = Percent, anchor = {0, 0, 0},
      position = {0, 0.25}, text = (font or ui.LABEL) .. label } }
end

-- A picture over the whole of its parent whose left end holds a sign (a square as tall as the
-- picture), with a white label written across the rest, its line in the picture's middle rows
-- even where the picture is drawn at 800 x 600 between bands.
function ui.signed(picture, label)
  return KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = picture,
    KaTextLayout{ sizeType = Percent, size = {0.8, 0.6}, positionType = Percent, anchor = {0, 0, 0},
      position = {0.19, 0.24}, text = ui.LABEL .. label } }
end

-- A picture over the whole of its parent with a white label over the whole of it.
function ui.captioned(picture, label)
  return ui.whole(KaSpriteLayout, { image = picture, ui.whole(KaTextLayout, { text = ui.LABEL .. label }) })
end

-- The puzzles' help check box, named "helpButton", centred at (x, y), w x h units, with the
-- options' tick pictures, and label (a layout, which goes with the box) as its child.
function ui.helpBox(x, y, w, h, label)
  return ui.place(KaCheckboxLayout, { name = "helpButton",
    activeLayout = ui.look("2D/Menus/Options/Check_on.png"),
    unactiveLayout = ui.look("2D/Menus/Options/Check_off.png"),
    activeDisabledLayout = ui.look("2D/Menus/Options/Check_on_disabled.png"),
    unactiveDisabledLayout = ui.look("2D/Menus/Options/Check_off_disabled.png"),
    label }, x, y, w, h)
end

-- A button placed by place (ui.place or ui.keep) at (x, y), w x h units, that shows picture up,
-- and down while pressed (when given), disabled while disabled (when given), and plays sound when
-- clicked (when given).
local function button(place, name, x, y, w, h, up, down, sound, disabled)
  local t = { name = name, validationSound = sound }
  t.upLayout = ui.look(up)
  t.downLayout = down and ui.look(down) or nil
  t.disabledLayout = disabled and ui.look(disabled) or nil
  return place(KaButtonLayout, t, x, y, w, h)
end

-- A button centred at (x, y), w x h units (the arguments of the function above).
function ui.button(...)
  return button(ui.place, ...)
end

-- The same button kept to its shape (ui.keep), for a button that lies beside the screen's edges
-- rather than on a plate.
function ui.keptButton(...)
  return button(ui.keep, ...)
end

-- The close button of every screen that closes itself: a round cross, 40 x 40 units, centred
-- at (x, y), by default in the bottom-right corner where every puzzle has it.
ui.CLOSE = "2D/Menus/Options/Quit.png"
ui.CLOSE_DOWN = "2D/Menus/Options/Quit_over.png"
function ui.close(name, x, y)
  return ui.button(name, x or 446, y or 26, 40, 40, ui.CLOSE, ui.CLOSE_DOWN, ui.CLICK)
end

-- Gives the button description t the looks of a menu button, the common button pictures with
-- label written on them by write (ui.labelled when none is given), and the menu click; returns t.
function ui.menuLooks(t, label, write)
  write = write or ui.labelled
  t.upLayout = write("2D/Menus/Common/Button_up.png", label)
  t.downLayout = write("2D/Menus/Common/Button_down.png", label)
  t.validationSound = ui.CLICK
  return t
end

return ui
