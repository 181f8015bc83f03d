-- The small mass of the planets balance puzzle, drawn inside its slot.
KaSpriteLayout{ name = "masse", sizeType = Percent, size = { 0.6, 0.6 }, positionType = Percent,
  anchor = { 0.5, 0.5, 0 }, position = { 0.5, 0.5 }, image = "2D/puzzles/Planets/SmallMasse.png" }

weight = 1
soundPath = "Sounds/SFX/Masse_small.wav"
noRotation = false
