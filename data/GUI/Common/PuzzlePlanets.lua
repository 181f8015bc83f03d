-- The planets balance puzzle: the sky behind six beams, the three mass sizes with their counts
-- and the help box on the panel at the right, the way out and the scroll bar under it at the
-- left. Everything stands between the notice strip along the top (y 288 and up, x 60 to 420)
-- and the spoken lines' box along the bottom (y 106 and down). The beams come from their own
-- files into "centralAxis". Places are centres in logical units (GUI/Common/Place.lua). Its
-- words come from WORDS (set by GUI/<language>/PuzzlePlanets.lua, which runs this file).
local ui = dofile("GUI/Common/Place.lua")
local place, whole = ui.place, ui.whole

-- A check box showing a mass: the frame lit while chosen.
local function masseBox(name, y, masse)
  return place(KaCheckboxLayout, { name = name,
    activeLayout = whole(KaLayout, { ui.look("2D/puzzles/Planets/Box_on.png"), ui.look(masse) }),
    unactiveLayout = whole(KaLayout, { ui.look("2D/puzzles/Planets/Box_off.png"), ui.look(masse) }),
    activeDisabledLayout = whole(KaLayout, { ui.look("2D/puzzles/Planets/Box_off.png") }),
    unactiveDisabledLayout = whole(KaLayout, { ui.look("2D/puzzles/Planets/Box_off.png") }),
    activationSound = ui.CLICK }, 437, y, 48, 44)
end

-- Everything lies on the plate of a puzzle's screen, so that the weights, the slots and the
-- close button stay round whatever the window's shape.
ui.puzzleScreen("puzzlePlanets", nil, {
  -- The sky, twice the plate's height: the scroll sets the anchor and the position of
  -- "background" alike, from its top edge on the plate's (0) to its bottom edge on the plate's
  -- (1); it starts on its middle half.
  KaSpriteLayout{ name = "background", sizeType = Percent, size = { 1, 2 }, positionType = Percent,
    anchor = { 0.5, 0.5, 0 }, position = { 0.5, 0.5 }, image = "2D/puzzles/Planets/Background.png" },
  -- The bands above and below the plate, each a plate high, hide the sky that lies off the plate.
  KaSpriteLayout{ sizeType = Percent, size = { 1, 1 }, positionType = Percent, anchor = { 0.5, 1, 0 },
    position = { 0.5, 0 }, image = ui.BAND },
  KaSpriteLayout{ sizeType = Percent, size = { 1, 1 }, positionType = Percent, anchor = { 0.5, 0, 0 },
    position = { 0.5, 1 }, image = ui.BAND },
  whole(KaLayout, { name = "centralAxis" }),
  -- The scroll bar and its handle, which the program moves along it as the sky scrolls: at the
  -- top with the sky's top on the screen, at the bottom with its bottom; in the middle at first.
  -- (The bar's looks are empty: a look would be drawn over the handle.)
  place(KaButtonLayout, { name = "scrollButton",
    upLayout = ui.whole(KaLayout, {}), downLayout = ui.whole(KaLayout, {}),
    ui.look("2D/puzzles/Planets/Scroll.png"),
    KaSpriteLayout{ name = "scrollHandle", sizeType = Percent, size = { 1, 40 / 200 }, positionType = Percent,
      anchor = { 0.5, 0.5, 0 }, position = { 0.5, 0.5 }, image = "2D/puzzles/Planets/ScrollHandle.png" } }, 24, 190, 24, 156),
  masseBox("smallMasseButton", 262, "2D/puzzles/Planets/SmallMasse.png"),
  masseBox("mediumMasseButton", 214, "2D/puzzles/Planets/MediumMasse.png"),
  masseBox("bigMasseButton", 166, "2D/puzzles/Planets/BigMasse.png"),
  place(KaSpriteLayout, { name = "smallMasseCountText", image = "2D/puzzles/Planets/compeur3.png" }, 400, 262, 16, 24),
  place(KaSpriteLayout, { name = "mediumMasseCountText", image = "2D/puzzles/Planets/compeur4.png" }, 400, 214, 16, 24),
  place(KaSpriteLayout, { name = "bigMasseCountText", image = "2D/puzzles/Planets/compeur5.png" }, 400, 166, 16, 24),
  -- The help check box shows markers over the free slots: its label, left of it, names them,
  -- both on the panel right of the sky.
  ui.helpBox(458, 124, 32, 32,
    -- 52 x 24 units whose right end is 4 units left of the box.
    KaTextLayout{ name = "marksLabel", text = ui.LABEL .. WORDS.marks, sizeType = Percent, size = { 52 / 32, 24 / 32 },
      positionType = Percent, anchor = { 0.5, 0.5, 0 }, position = { (-4 - 26) / 32, 0.5 } }),
  ui.close("quitButton", 30, 294) })
