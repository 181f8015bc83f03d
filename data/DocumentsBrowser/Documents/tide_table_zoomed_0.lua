-- The first page of the tide table: the close button alone.
local page = dofile("DocumentsBrowser/Documents/ZoomPage.lua")
page.root()
