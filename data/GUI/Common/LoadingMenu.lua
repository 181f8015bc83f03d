-- The load menu, its labels taken from WORDS (set by GUI/<language>/LoadingMenu.lua, which
-- runs this file). The slot buttons "0" to "10" are written unattached: the menu puts each into
-- the holder "slot" + j of its place in the strip (ordered by played time), where it fills the
-- holder. The strip at rest shows the current card alone, in the middle of the window between
-- the title and the slot's words, whichever slot is current (the first has no card left of it,
-- the last none right of it). A slide moves the strip by 0.3 of the width of the layout it
-- lies in, its track; the track is 2.5 windows wide, so a slide moves by 0.75 of the window,
-- and the holders stand that far apart: a card beside the current one lies wholly beyond the
-- window's edge. A card is 0.24 of the window wide, room for its words with a margin at both
-- ends at every window size, and about the card picture's shape.
local FONT = '<section style="center"/><color r="60" g="40" b="20"/><font file="Common/Fonts/Arial_r_16.tef"/>'
local GREY = '<section style="center"/><color r="70" g="70" b="70"/><font file="Common/Fonts/Arial_r_16.tef"/>'
local SLOTS = 11
local ui = dofile("GUI/Common/Place.lua")

local function card(picture, label, font)
  return KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = picture,
    KaTextLayout{ sizeType = Percent, size = {1, 0.3}, positionType = Percent, anchor = {0, 0, 0},
      position = {0, 0.38}, text = font .. label } }
end

-- A slot holding a save is named after where the story saves into it (the chart room's desk
-- into slot 3, 3D/isle/Warp_0104.lua), any other by its number; a slot without a save, which
-- the menu disables, says so.
local NAMED = { [3] = WORDS.desk }

for i = 0, SLOTS - 1 do
  local label = NAMED[i] or (WORDS.save .. " " .. i)
  KaButtonLayout{ name = tostring(i), sizeType = Percent, size = {1, 1},
    upLayout = card("2D/Menus/Load/Slot.png", label, FONT),
    downLayout = card("2D/Menus/Load/Slot_down.png", label, FONT),
    disabledLayout = card("2D/Menus/Load/Slot_disabled.png", WORDS.empty, GREY),
    validationSound = ui.CLICK }
end

-- The track's width in windows, and the distance between two holders: one slide of the strip.
-- The strip itself is one window wide, as a drag is measured against its width.
local TRACK = 2.5
local STEP = 0.3 * TRACK
local slots = { name = "slots", sizeType = Percent, size = {1 / TRACK, 0.4}, positionType = Percent,
  anchor = {0.5, 0.5, 0}, position = {0.5, 0.45} }
for j = 0, SLOTS - 1 do
  slots[#slots + 1] = KaLayout{ name = "slot" .. j, sizeType = Percent, size = {0.24, 0.53}, positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = {0.5 + STEP * j, 0.5} }
end

-- The way back lies on the picture kept to its shape, so that it keeps its margin above the band
-- below the picture whatever the window's shape.
KaLayout{ name = "menu", sizeType = Percent, size = {1, 1},
  KaSpriteLayout{ sizeType = Percent, size = {1, 1}, ratio = 1.5, ratioMode = LetterBox,
    image = "2D/Menus/Load/Background.png",
    KaButtonLayout{ name = "quitButton", sizeType = Percent, size = {0.2, 0.09}, positionType = Percent,
      anchor = {0.5, 0.5, 0}, position = {0.875, 0.89375},
      upLayout = card("2D/Menus/Common/Button_up.png", WORDS.back, ui.LABEL),
      downLayout = card("2D/Menus/Common/Button_down.png", WORDS.back, ui.LABEL),
      validationSound = ui.CLICK } },
  KaTextLayout{ sizeType = Percent, size = {0.6, 0.08}, positionType = Percent, anchor = {0.5, 0, 0},
    position = {0.5, 0.06}, text = ui.LABEL .. WORDS.title },
  -- The track the strip slides along.
  KaLayout{ sizeType = Percent, size = {TRACK, 1}, positionType = Percent, anchor = {0.5, 0.5, 0},
    position = {0.5, 0.5}, KaLayout(slots) },
  -- Over the strip, the same rectangle: a press here starts a drag that slides the strip.
  KaButtonLayout{ name = "slideButton", sizeType = Percent, size = {1, 0.4}, positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = {0.5, 0.45} },
  KaTextLayout{ name = "text", sizeType = Percent, size = {0.6, 0.08}, positionType = Percent,
    anchor = {0.5, 0, 0}, position = {0.5, 0.72} } }

KaLayoutPositionLinearAnimation{ name = "slideAnimation", duration = 250, curve = {0, 1} }
