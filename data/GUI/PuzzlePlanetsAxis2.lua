-- Beam 2 of the planets balance puzzle (GUI/Common/PlanetsAxis.lua).
dofile("GUI/Common/PlanetsAxis.lua")
PlanetsAxis(192.4, { "GUI/PuzzlePlanetsSmallMasse.lua" }, { FREE })
