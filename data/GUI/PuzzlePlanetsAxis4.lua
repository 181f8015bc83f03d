-- Beam 4 of the planets balance puzzle: a 240 x 40 beam centred at (216, 102.8) in logical
-- units; slot 0 of each arm sits 60 units from the centre, slot 1 96 units. Button slots take
-- the player's masses, plain slots hold fixed ones.
local W, H = 480, 320

local function slot(make, name, offset)
  return make{ name = name, sizeType = Percent, size = { 30 / 240, 30 / 40 }, positionType = Percent,
    anchor = { 0.5, 0.5, 0 }, position = { (120 + offset) / 240, 0.5 },
    upLayout = (make == KaButtonLayout) and KaSpriteLayout{ sizeType = Percent, size = { 1, 1 },
      image = "2D/puzzles/Planets/Slot.png" } or nil }
end

local function marker(name, offset)
  return KaSpriteLayout{ name = name, sizeType = Percent, size = { 14 / 240, 14 / 40 }, positionType = Percent,
    anchor = { 0.5, 1, 0 }, position = { (120 + offset) / 240, 0 }, image = "2D/puzzles/Planets/Marker.png" }
end

KaLayout{ name = "axis", sizeType = Percent, size = { 240 / W, 40 / H }, positionType = Percent,
  anchor = { 0.5, 0.5, 0 }, position = { 216 / W, 1 - 102.8 / H },
  KaSpriteLayout{ sizeType = Percent, size = { 1, 1 }, image = "2D/puzzles/Planets/Beam.png" },

}
