-- The diary page with the chapel code: a button over the sketched column, on the right page.
local ui = dofile("GUI/Common/Place.lua")

KaLayout{ name = "root", sizeType = Percent, size = {1, 1},
  ui.place(KaButtonLayout, { name = "button0" }, 348, 168, 60, 60) }
