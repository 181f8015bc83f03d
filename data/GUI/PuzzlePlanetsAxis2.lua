-- Beam 2 of the planets balance puzzle (GUI/Common/PlanetsAxis.lua).
dofile("GUI/Common/PlanetsAxis.lua")
PlanetsAxis(194, { "GUI/PuzzlePlanetsSmallMasse.lua" }, { FREE })
