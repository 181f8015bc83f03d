-- The credits: the text rises from below the screen until it has left it at the top, over
-- its position (the screen's bottom edge to its top edge) and its anchor (its top to its
-- bottom), both over the same time. The end of the position animation closes the screen. The
-- text rises in a column that keeps clear of the back button in the top right corner, which lies
-- away from every button of the options menu it returns to: a hurried second click on it
-- reaches nothing there. The words come from WORDS (set by GUI/<language>/Credits.lua, which
-- runs this file).
local ui = dofile("GUI/Common/Place.lua")
local TITLE = '<section style="center"/><color r="255" g="230" b="170"/><font file="Common/Fonts/Colaborate-Regular_r_24.tef"/>'
local SCROLL = 12000

-- A dark band three times the picture's size, its anchor at the picture's edge at position.
local function band(anchor, position)
  return KaSpriteLayout{ sizeType = Percent, size = {3, 3}, positionType = Percent, anchor = anchor,
    position = position, image = "2D/Menus/Common/Band.png" }
end

KaLayout{ name = "menu", sizeType = Percent, size = {1, 1},
  KaSpriteLayout{ sizeType = Percent, size = {1, 1}, ratio = 1.5, ratioMode = LetterBox,
    image = "2D/Menus/Credits/Background.png" },
  KaTextLayout{ name = "text", sizeType = Percent, size = {0.56, 1.5}, positionType = Percent,
    anchor = {0.5, 0, 0}, position = {0.5, 1.0},
    text = TITLE .. WORDS.title .. '<br/><br/>' .. ui.LABEL .. WORDS.lines },
  -- Over the rising text, the bands around the background's picture where the window's shape
  -- is not the picture's: the text shows only over the picture.
  KaLayout{ sizeType = Percent, size = {1, 1}, ratio = 1.5, ratioMode = LetterBox,
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = {0.5, 0.5},
    band({0.5, 1, 0}, {0.5, 0}),
    band({0.5, 0, 0}, {0.5, 1}),
    band({1, 0.5, 0}, {0, 0.5}),
    band({0, 0.5, 0}, {1, 0.5}),
    -- On the picture's place, over the bands, so that it keeps its margin from the picture's
    -- edges whatever the window's shape.
    KaButtonLayout(ui.menuLooks({ name = "quitButton2", sizeType = Percent, size = {0.18, 0.09},
      positionType = Percent, anchor = {0.5, 0.5, 0}, position = {0.89, 0.12} }, WORDS.back)) } }

KaLayoutPositionLinearAnimation{ name = "scrollTextPositionAnim", duration = SCROLL,
  startValue = {0.5, 1.0, 0}, endValue = {0.5, 0.0, 0}, curve = {0, 1} }
KaLayoutAnchorLinearAnimation{ name = "scrollTextAnchorAnim", duration = SCROLL,
  startValue = {0.5, 0, 0}, endValue = {0.5, 1, 0}, curve = {0, 1} }
