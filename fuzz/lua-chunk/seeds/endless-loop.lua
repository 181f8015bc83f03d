-- Never returns by itself: the time limit stops it, in the chunk and in each event.
function OnWarpEnter() while true do end end
function OnWarpObjectHit(name) repeat name = name .. "" until false end
function Unload() local t = {} while true do t[#t % 100 + 1] = 1 end end
while true do end
