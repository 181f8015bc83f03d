-- The answer list. The full-screen lock button is the unattached root (the answer list puts it
-- into the application's root layout); the list receives one "answer" button per answer. The
-- list stands centred at the foot of the screen, where the dialog box rises, so that the
-- speaker in the room, whose face is at about eye height, stays in sight while the player
-- chooses.
KaButtonLayout{ name = "lockButton", sizeType = Percent, size = {1, 1},
  KaListLayout{ name = "questionList", sizeType = Percent, size = {0.7, 0.5},
    positionType = Percent, anchor = {0.5, 1, 0}, position = {0.5, 0.97},
    direction = {0, 1, 0}, minimumMargin = {0, 0}, maximumMargin = {0, 0.02} } }
