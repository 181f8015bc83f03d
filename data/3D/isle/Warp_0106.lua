-- The lantern gallery at the top of the islet: back to the observatory on the right.
-- Every event is written to the log as "[story] <event> <argument>".
local function story(text)
    PrintDebugMessage("[story] " .. text .. "\n")
end

function OnWarpEnter()
    story("OnWarpEnter gallery")
    LookAt(0, 0)
    SetMarker("isle/Warp_0105.wp", 0)
    PutObject("bnch")
    PutObject("lamp")
    StartAnimation("beam")
end

function OnWarpLeave()
    story("OnWarpLeave gallery")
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
