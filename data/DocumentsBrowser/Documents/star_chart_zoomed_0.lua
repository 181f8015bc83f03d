-- The star chart: the close button alone.
local page = dofile("DocumentsBrowser/Documents/ZoomPage.lua")
page.root()
