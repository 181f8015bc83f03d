-- Beam 4 of the planets balance puzzle (GUI/Common/PlanetsAxis.lua).
dofile("GUI/Common/PlanetsAxis.lua")
PlanetsAxis(144, {}, {})
