-- Deep recursion, errors of every kind and a metatable on the globals.
local function deep(n) return deep(n + 1) + 1 end
print(pcall(deep, 1))
print(pcall(error, { code = 1 }))
print(pcall(string.rep))
setmetatable(_G, { __index = function(t, k) error("no global " .. tostring(k)) end })
function OnWarpEnter() return undefinedThing.field end
local s = string.rep("ab", 1000)
print(#s, #(s:gsub("a", "%%")), select("#", unpack({ 1, 2, 3 })))
error(setmetatable({}, { __tostring = function() return "object error" end }))
