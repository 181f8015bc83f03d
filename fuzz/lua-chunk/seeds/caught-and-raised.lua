-- A script that catches the stop and tries to go on, in a coroutine as well.
local function spin() while true do end end
for i = 1, 100 do
    local ok, message = pcall(spin)
    assert(not ok, message)
end
local co = coroutine.wrap(function() while true do pcall(spin) end end)
co()
