-- Beam 5 of the planets balance puzzle (GUI/Common/PlanetsAxis.lua).
dofile("GUI/Common/PlanetsAxis.lua")
PlanetsAxis(125, { "GUI/PuzzlePlanetsSmallMasse.lua" }, { "GUI/PuzzlePlanetsSmallMasse.lua" })
