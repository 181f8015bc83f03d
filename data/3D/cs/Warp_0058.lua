-- The jetty, where a new game starts. Its exit leads to the boathouse.
-- Every event is written to the log as "[story] <event> <argument>".
local function story(text)
    PrintDebugMessage("[story] " .. text .. "\n")
end

function OnWarpEnter()
    story("OnWarpEnter jetty")
    LookAt(0, 0)
    SetMarker("isle/Warp_0101.wp", 0)
    PutObject("rope")
    PutObject("lock")
    AnimationSetToStart("bell", true)
    StartAnimation("flag")
end

function OnWarpLeave()
    story("OnWarpLeave jetty")
end

function OnWarpObjectHit(name)
    story("OnWarpObjectHit " .. name)
    if name == "bell" then
        StartAnimation("bell", 1, true)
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
