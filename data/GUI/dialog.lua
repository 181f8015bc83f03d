-- Spoken lines. The lock button is the unattached root (the dialog screen adopts it) and fills
-- the screen, but lets every click through: only the box takes the clicks over it, and the bag
-- or an open puzzle beside the box are played while a line is spoken (the game lets a click on
-- the scene act on nothing then: it is a click on the line). The box
-- has no state layouts so that its picture, the speaker and the text stay on top. The guard
-- holds the box's place, taking the clicks there, while the box slides down. The box is
-- up when its anchor y is 1 or more (1.1 keeps a clear margin between its lower rim and the
-- screen's edge) and hidden below the screen when it is 0.
KaButtonLayout{ name = "dialogLockButton", sizeType = Percent, size = {1, 1}, clickPassThrough = true,
  KaButtonLayout{ name = "dialogGuard", sizeType = Percent, size = {0.9, 0.3},
    positionType = Percent, position = {0.5, 1.0}, anchor = {0.5, 1.1, 0} },
  KaButtonLayout{ name = "dialog", sizeType = Percent, size = {0.9, 0.3},
    positionType = Percent, position = {0.5, 1.0}, anchor = {0.5, 0, 0},
    KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = "2D/Dialogs/Box.png" },
    KaSpriteLayout{ name = "avatar", sizeType = Percent, size = {0.18, 0.8}, ratioMode = LetterBox,
      positionType = Percent, anchor = {0, 0.5, 0}, position = {0.03, 0.5} },
    KaTextLayout{ name = "text", sizeType = Percent, size = {0.74, 0.8},
      positionType = Percent, anchor = {0, 0, 0}, position = {0.24, 0.1} } } }

KaLayoutAnchorLinearAnimation{ name = "dialogAnimationUp", duration = 200,
  startValue = {0.5, 0, 0}, endValue = {0.5, 1.1, 0}, curve = {0, 1} }
KaLayoutAnchorLinearAnimation{ name = "dialogAnimationDown", duration = 200,
  startValue = {0.5, 1.1, 0}, endValue = {0.5, 0, 0}, curve = {0, 1} }
