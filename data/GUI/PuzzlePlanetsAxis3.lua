-- Beam 3 of the planets balance puzzle (GUI/Common/PlanetsAxis.lua).
dofile("GUI/Common/PlanetsAxis.lua")
PlanetsAxis(163, { "GUI/PuzzlePlanetsMediumMasse.lua" }, { "GUI/PuzzlePlanetsMediumMasse.lua" })
