-- The answer list. The full-screen lock button is the unattached root (the answer list puts it
-- into the application's root layout); the list receives one "answer" button per answer.
KaButtonLayout{ name = "lockButton", sizeType = Percent, size = {1, 1},
  KaListLayout{ name = "questionList", sizeType = Percent, size = {0.7, 0.5},
    positionType = Percent, anchor = {0, 0, 0}, position = {0.15, 0.2},
    direction = {0, 1, 0}, minimumMargin = {0, 0}, maximumMargin = {0, 0.02} } }
