-- One object or tool in a slot: a button filling the slot whose up look shows the picture.
-- The four numbers tint an object that has a close-up while the magnifier is on: a plain yellow,
-- the colour the bag's help for the magnifier names.
loupeModeColorR = 255
loupeModeColorG = 235
loupeModeColorB = 60
loupeModeColorA = 255

KaButtonLayout{ name = "object", sizeType = Percent, size = {1, 1},
  upLayout = KaSpriteLayout{ name = "upLayout", sizeType = Percent, size = {1, 1} } }
