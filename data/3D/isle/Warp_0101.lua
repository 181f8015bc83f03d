-- The boathouse: back to the jetty on the right-hand wall (without the zoom), on to the walled garden ahead.
-- Every event is written to the log as "[story] <event> <argument>".
local function story(text)
    PrintDebugMessage("[story] " .. text .. "\n")
end

function OnWarpEnter()
    story("OnWarpEnter boathouse")
    LookAt(0, 0)
    SetMarker("cs/Warp_0058.wp", 0)
    SetMarker("isle/Warp_0102.wp", 0)
    StartAnimation("pim", -1, true)
    PutObject("radi")
    PutObject("ches")
end

function OnWarpLeave()
    story("OnWarpLeave boathouse")
end

function OnWarpObjectHit(name)
    story("OnWarpObjectHit " .. name)
    if name == "3D\\cs/Warp_0058.wp" then
        ChangeWarp(name, false)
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
