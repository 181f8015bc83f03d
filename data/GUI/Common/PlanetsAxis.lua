-- One beam of the planets balance puzzle: a 180 x 30 beam centred at (216, y) in logical
-- units (its picture, 240 x 40, drawn at three quarters), slots of 22.5 units, slot 0 of each
-- arm 45 units from the centre, slot 1 72 units. Axis GUI files run this
-- file, then call PlanetsAxis with the beam's height and the masses of the slots of each arm,
-- from slot 0 out: a mass file puts that fixed mass into a plain slot, FREE makes a button slot
-- that takes the player's masses, with a help marker round it.
local ui = dofile("GUI/Common/Place.lua")

-- The mark of a free slot (its mass global is the empty string).
FREE = {}
-- The beam's picture is drawn at this scale; the slots and their offsets are the picture's
-- (30 units, 60 and 96 from the pivot), and the masses fill their slots.
local SCALE = 0.75
local OFFSETS = { 60, 96 }

local function slot(make, name, offset)
  return make{ name = name, sizeType = Percent, size = { 30 / 240, 30 / 40 }, positionType = Percent,
    anchor = { 0.5, 0.5, 0 }, position = { (120 + offset) / 240, 0.5 },
    upLayout = (make == KaButtonLayout) and ui.look("2D/puzzles/Planets/Slot.png") or nil }
end

-- The help marker of a free slot: a ring round the slot itself, so that it stays on the screen
-- with the slot whichever way the beam tilts.
local function marker(name, offset)
  return KaSpriteLayout{ name = name, sizeType = Percent, size = { 30 / 240, 30 / 40 }, positionType = Percent,
    anchor = { 0.5, 0.5, 0 }, position = { (120 + offset) / 240, 0.5 }, image = "2D/puzzles/Planets/Marker.png" }
end

-- Adds the slots of one arm (prefix "left" or "right", sign -1 or 1) to the beam's children
-- and sets the arm's mass globals.
local function arm(children, prefix, sign, masses)
  for i, masse in ipairs(masses) do
    local name = prefix .. "Slot" .. (i - 1)
    local offset = sign * OFFSETS[i]
    if masse == FREE then
      children[#children + 1] = slot(KaButtonLayout, name, offset)
      local helpName = "helpMarker" .. prefix:sub(1, 1):upper() .. prefix:sub(2) .. "Slot" .. (i - 1)
      children[#children + 1] = marker(helpName, offset)
    else
      children[#children + 1] = slot(KaLayout, name, offset)
    end
    _G[name .. "Masse"] = (masse == FREE) and "" or masse
  end
end

function PlanetsAxis(y, left, right)
  local beam = { name = "axis", ui.look("2D/puzzles/Planets/Beam.png") }
  arm(beam, "left", -1, left)
  arm(beam, "right", 1, right)
  return ui.place(KaLayout, beam, 216, y, 240 * SCALE, 40 * SCALE)
end
