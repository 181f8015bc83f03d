-- The second page of the tide table: a button over the circled high tide, and the close button.
local page = dofile("DocumentsBrowser/Documents/ZoomPage.lua")
page.root(page.button({ name = "button0" }, 307, 223, 48, 40))
