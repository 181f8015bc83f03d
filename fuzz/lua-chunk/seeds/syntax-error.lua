function OnWarpEnter(
    local x = = 1
end end
