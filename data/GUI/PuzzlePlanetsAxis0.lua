-- Beam 0 of the planets balance puzzle (GUI/Common/PlanetsAxis.lua).
dofile("GUI/Common/PlanetsAxis.lua")
PlanetsAxis(268, { "GUI/PuzzlePlanetsBigMasse.lua" }, { FREE })
