-- The question asked before a new game deletes the saves (GUI/Common/Confirm.lua).
dofile("GUI/Common/Confirm.lua")
Confirm('Start a new game?<br/>Every saved game will be lost.')
