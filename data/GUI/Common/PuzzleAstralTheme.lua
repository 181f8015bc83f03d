-- The astral-theme puzzle: six rings about one centre, one button per ring in the left column,
-- the two-digit year counter with its four buttons at the right, the help box that shows where
-- each ring belongs, and a diary page with the rule. Places are centres in logical
-- units (GUI/Common/Place.lua). Its words come from WORDS (set by GUI/<language>/PuzzleAstralTheme.lua,
-- which runs this file).
local ui = dofile("GUI/Common/Place.lua")
local place, whole = ui.place, ui.whole
local PAGE = '<section style="left"/><color r="60" g="40" b="20"/><font file="Common/Fonts/Arial_r_16.tef"/>'
local CENTRE_X, CENTRE_Y = 230, 146
local RING = { 280, 236, 192, 148, 104, 60 }

local function button(name, x, y, w, h, label)
  return place(KaButtonLayout, ui.menuLooks({ name = name }, label, ui.captioned), x, y, w, h)
end

local function ring(i)
  return place(KaSpriteLayout, { name = "quadrant" .. i, image = "2D/puzzles/AstralTheme/Ring" .. i .. ".png" },
    CENTRE_X, CENTRE_Y, RING[i + 1], RING[i + 1])
end

local function marker(i)
  return place(KaSpriteLayout, { name = "marker" .. i, image = "2D/puzzles/AstralTheme/Marker" .. i .. ".png" },
    CENTRE_X, CENTRE_Y, RING[i + 1], RING[i + 1])
end

-- The ring buttons stand in a column left of the notice strip and its free border; the dial
-- (CENTRE_Y) lies low enough for its outer ring to begin below the strip and its border.
local COLUMN_X = 30
local rows = { 286, 245, 203, 162, 120, 78 }
-- The middle of the rule's page: the middle of the screen.
local PAGE_X = 240

-- The sky and everything on it lie on the plate of a puzzle's screen, so that the rings stay
-- round whatever the window's shape.
ui.puzzleScreen("puzzleAstralTheme", "2D/puzzles/AstralTheme/Background.png", {
  place(KaButtonLayout, { name = "scrollButton" }, CENTRE_X, CENTRE_Y, 280, 280),
  ring(0), ring(1), ring(2), ring(3), ring(4), ring(5),
  marker(0), marker(1), marker(2), marker(3), marker(4), marker(5),
  button("button0", COLUMN_X, rows[1], 52, 36, "1"), button("button1", COLUMN_X, rows[2], 52, 36, "2"),
  button("button2", COLUMN_X, rows[3], 52, 36, "3"), button("button3", COLUMN_X, rows[4], 52, 36, "4"),
  button("button4", COLUMN_X, rows[5], 52, 36, "5"), button("button5", COLUMN_X, rows[6], 52, 36, "6"),
  place(KaSpriteLayout, { name = "dizaineCountText", image = "2D/puzzles/AstralTheme/0.png" }, 394, 176, 32, 48),
  place(KaSpriteLayout, { name = "unitCountText", image = "2D/puzzles/AstralTheme/0.png" }, 442, 176, 32, 48),
  button("dizainePlusButton", 394, 224, 40, 36, "+"), button("dizaineMinusButton", 394, 128, 40, 36, "-"),
  button("unitPlusButton", 442, 224, 40, 36, "+"), button("unitMinusButton", 442, 128, 40, 36, "-"),
  place(KaTextLayout, { text = ui.LABEL .. WORDS.years }, 418, 262, 90, 24),
  -- The help check box shows the rings' marks: its label, above it, names them. The label is
  -- the box's child, so that it goes with the box, which the lined-up rings hide.
  ui.helpBox(390, 64, 32, 32,
    -- 90 x 24 units centred 28 units above the box's centre.
    KaTextLayout{ name = "marksLabel", text = ui.LABEL .. WORDS.marks, sizeType = Percent, size = { 90 / 32, 24 / 32 },
      positionType = Percent, anchor = { 0.5, 0.5, 0 }, position = { 0.5, 0.5 - 28 / 32 } }),
  -- The "?" stands above the close cross in the corner, a band clear of it.
  button("diaryButton", 459, 72, 36, 36, "?"),
  ui.close("quitButton"),
  -- The page of the rule stands in the middle of the screen, between the ring buttons and the
  -- year counter, clear of both columns and their labels, so that none shows cut at its edge.
  whole(KaLayout, { name = "diary",
    whole(KaButtonLayout, { name = "diaryBlocker",
      place(KaSpriteLayout, { image = "2D/Menus/Common/Paper.png" }, PAGE_X, 160, 256, 240) }),
    place(KaTextLayout, { name = "rule", text = PAGE .. WORDS.rule },
      PAGE_X, 176, 220, 148),
    -- The page's button stands above the paper's lower border, a band clear of it.
    button("diaryQuitButton", PAGE_X, 76, 120, 36, WORDS.close) }) })

for i = 0, 5 do
  KaRotationLinearAnimation{ name = "rotate" .. i, duration = 250,
    startValue = { 0, 0, 1, 0 }, endValue = { 0, 0, 1, 0 }, curve = { 0, 1 } }
end

positionCount = 8
quadrant0Offset, quadrant1Offset, quadrant2Offset = 0, 0, 0
quadrant3Offset, quadrant4Offset, quadrant5Offset = 0, 0, 0
quadrant0Solution, quadrant1Solution, quadrant2Solution = 90, 45, 270
quadrant3Solution, quadrant4Solution, quadrant5Solution = 180, 315, 135
quadrant0RevolutionPerYear, quadrant1RevolutionPerYear, quadrant2RevolutionPerYear = 1, 0.5, 2
quadrant3RevolutionPerYear, quadrant4RevolutionPerYear, quadrant5RevolutionPerYear = 0.25, 1.5, 3
