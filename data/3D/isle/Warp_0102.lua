-- The walled garden: the kitchen through the gate ahead, the boathouse on the right.
-- Every event is written to the log as "[story] <event> <argument>".
local function story(text)
    PrintDebugMessage("[story] " .. text .. "\n")
end

function OnWarpEnter()
    story("OnWarpEnter garden")
    LookAt(0, 0)
    SetMarker("isle/Warp_0103.wp", 0)
    SetMarker("isle/Warp_0101.wp", 0)
    AnimationSetToEnd("gate")
    PutObject("well")
    PutObject("she1")
    PutObject("hive")
    PutObject("she2")
    PutObject("wire")
end

function OnWarpLeave()
    story("OnWarpLeave garden")
end

function OnWarpObjectHit(name)
    story("OnWarpObjectHit " .. name)
    if string.sub(name, 1, 3) == "3D\\" then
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
