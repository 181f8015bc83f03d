-- The big mass of the planets balance puzzle, drawn inside its slot.
KaSpriteLayout{ name = "masse", sizeType = Percent, size = { 1, 1 }, positionType = Percent,
  anchor = { 0.5, 0.5, 0 }, position = { 0.5, 0.5 }, image = "2D/puzzles/Planets/BigMasse.png" }

weight = 3
soundPath = "Sounds/SFX/Masse_big.wav"
noRotation = false
