-- The medium mass of the planets balance puzzle, drawn inside its slot.
KaSpriteLayout{ name = "masse", sizeType = Percent, size = { 0.8, 0.8 }, positionType = Percent,
  anchor = { 0.5, 0.5, 0 }, position = { 0.5, 0.5 }, image = "2D/puzzles/Planets/MediumMasse.png" }

weight = 2
soundPath = "Sounds/SFX/Masse_medium.wav"
noRotation = false
