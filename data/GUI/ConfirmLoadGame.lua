-- The question asked before a saved game is loaded (GUI/Common/Confirm.lua).
dofile("GUI/Common/Confirm.lua")
Confirm('Load this saved game?<br/>Where you stand now is left behind.')
