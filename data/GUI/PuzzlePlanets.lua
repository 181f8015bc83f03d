-- The planets balance puzzle: the sky behind six beams, the three mass sizes with their counts,
-- the help box, the scroll bar at the left and the way out. The beams come from their own
-- files into "centralAxis". Places are logical units (x from the left, y from the bottom of the
-- 480 x 320 screen), turned into fractions of the screen here.
local W, H = 480, 320
local LABEL = '<section style="center"/><color r="255" g="255" b="255"/><font file="Common/Fonts/Arial_r_16.tef"/>'

-- make(t) with t centred at (x, y), w x h units.
local function place(make, t, x, y, w, h)
  t.sizeType = Percent
  t.size = { w / W, h / H }
  t.positionType = Percent
  t.anchor = { 0.5, 0.5, 0 }
  t.position = { x / W, 1 - y / H }
  return make(t)
end

-- make(t) over the whole of its parent.
local function whole(make, t)
  t.sizeType = Percent
  t.size = { 1, 1 }
  return make(t)
end

local function picture(file)
  return whole(KaSpriteLayout, { image = file })
end

local function look(file, label)
  return whole(KaSpriteLayout, { image = file, whole(KaTextLayout, { text = LABEL .. label }) })
end

-- A check box showing a mass: the frame lit while chosen.
local function masseBox(name, y, masse)
  return place(KaCheckboxLayout, { name = name,
    activeLayout = whole(KaLayout, { picture("2D/puzzles/Planets/Box_on.png"), picture(masse) }),
    unactiveLayout = whole(KaLayout, { picture("2D/puzzles/Planets/Box_off.png"), picture(masse) }),
    activeDisabledLayout = whole(KaLayout, { picture("2D/puzzles/Planets/Box_off.png") }),
    unactiveDisabledLayout = whole(KaLayout, { picture("2D/puzzles/Planets/Box_off.png") }),
    activationSound = "Sounds/SFX/ChoixMenu.wav" }, 437, y, 48, 44)
end

KaLayout{ name = "puzzlePlanets", sizeType = Percent, size = { 1, 1 },
  whole(KaButtonLayout, { name = "blocker",
    -- The scroll sets the anchor and the position of "background" alike, so it stays in place.
    whole(KaSpriteLayout, { name = "background", positionType = Percent, anchor = { 0.5, 0.5, 0 },
      position = { 0.5, 0.5 }, image = "2D/puzzles/Planets/Background.png" }) }),
  whole(KaLayout, { name = "centralAxis" }),
  place(KaButtonLayout, { name = "scrollButton",
    upLayout = picture("2D/puzzles/Planets/Scroll.png"),
    downLayout = picture("2D/puzzles/Planets/Scroll.png") }, 24, 160, 24, 200),
  masseBox("smallMasseButton", 237, "2D/puzzles/Planets/SmallMasse.png"),
  masseBox("mediumMasseButton", 186, "2D/puzzles/Planets/MediumMasse.png"),
  masseBox("bigMasseButton", 134, "2D/puzzles/Planets/BigMasse.png"),
  place(KaSpriteLayout, { name = "smallMasseCountText", image = "2D/puzzles/Planets/compeur3.png" }, 400, 237, 16, 24),
  place(KaSpriteLayout, { name = "mediumMasseCountText", image = "2D/puzzles/Planets/compeur4.png" }, 400, 186, 16, 24),
  place(KaSpriteLayout, { name = "bigMasseCountText", image = "2D/puzzles/Planets/compeur5.png" }, 400, 134, 16, 24),
  place(KaCheckboxLayout, { name = "helpButton",
    activeLayout = look("2D/Menus/Options/Check_on.png", ""),
    unactiveLayout = look("2D/Menus/Options/Check_off.png", ""),
    activeDisabledLayout = look("2D/Menus/Options/Check_on_disabled.png", ""),
    unactiveDisabledLayout = look("2D/Menus/Options/Check_off_disabled.png", "") }, 437, 83, 32, 32),
  place(KaButtonLayout, { name = "quitButton",
    upLayout = look("2D/Menus/Common/Button_up.png", "X"),
    downLayout = look("2D/Menus/Common/Button_down.png", "X"),
    validationSound = "Sounds/SFX/ChoixMenu.wav" }, 437, 26, 52, 30) }
