-- A scene script: globals, tables, string handling and the event functions.
visited = (visited or 0) + 1
local doors = { "Warp_0001", "Warp_0002", north = "Warp_0003" }
function OnWarpEnter()
    for i, name in ipairs(doors) do
        doors[i] = string.upper(name) .. string.format("%03d", i)
    end
    SetCondition = SetCondition or function(name) _G[name] = true end
    SetCondition("enteredHall")
end
function OnWarpObjectHit(name)
    if string.find(name, "^3D\\") then
        lastExit = string.sub(name, 4)
    elseif name == "Key" then
        hasKey = not hasKey
    end
end
function Unload()
    doors = nil
end
