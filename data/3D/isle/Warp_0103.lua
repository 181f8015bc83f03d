-- The kitchen: the chart room ahead, the walled garden on the right.
-- Every event is written to the log as "[story] <event> <argument>".
local function story(text)
    PrintDebugMessage("[story] " .. text .. "\n")
end

function OnWarpEnter()
    story("OnWarpEnter kitchen")
    LookAt(0, 0)
    SetMarker("isle/Warp_0104.wp", 0)
    SetMarker("isle/Warp_0102.wp", 0)
    StartAnimation("odo", -1, true)
    AnimationSetToStart("stov", true)
    PutObject("pot")
    PutObject("pump")
end

function OnWarpLeave()
    story("OnWarpLeave kitchen")
end

function OnWarpObjectHit(name)
    story("OnWarpObjectHit " .. name)
    if name == "stov" then
        StartAnimation("stov", 2, true)
    elseif string.sub(name, 1, 3) == "3D\\" then
        ChangeWarp(name)
    end
end

function OnMovieFinished(path)
    story("OnMovieFinished " .. tostring(path))
end

function OnAnimationFinished(name)
    story("OnAnimationFinished " .. name)
end

function OnWaitFinished()
    story("OnWaitFinished")
end

function OnDialogFinished(id)
    story("OnDialogFinished " .. tostring(id))
end

function OnDocumentClosed(name)
    story("OnDocumentClosed " .. tostring(name))
end

function OnPuzzleWon(index)
    story("OnPuzzleWon " .. tostring(index))
end
