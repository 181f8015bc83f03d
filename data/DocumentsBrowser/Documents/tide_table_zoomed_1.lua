-- The second page of the tide table: a button over the whole of the circle drawn round the high
-- tide (centred at (307, 223), 95 x 29 units with its stroke), and the close button.
local page = dofile("DocumentsBrowser/Documents/ZoomPage.lua")
page.root(page.button({ name = "button0" }, 307, 223, 100, 40))
