-- Beam 1 of the planets balance puzzle (GUI/Common/PlanetsAxis.lua).
dofile("GUI/Common/PlanetsAxis.lua")
PlanetsAxis(231, { "GUI/PuzzlePlanetsMediumMasse.lua", "GUI/PuzzlePlanetsSmallMasse.lua" }, { FREE, FREE })
