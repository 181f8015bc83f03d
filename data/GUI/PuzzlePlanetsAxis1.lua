-- Beam 1 of the planets balance puzzle (GUI/Common/PlanetsAxis.lua).
dofile("GUI/Common/PlanetsAxis.lua")
PlanetsAxis(237.2, { "GUI/PuzzlePlanetsMediumMasse.lua", "GUI/PuzzlePlanetsSmallMasse.lua" }, { FREE, FREE })
