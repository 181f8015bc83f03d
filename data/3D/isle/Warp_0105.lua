-- The observatory, under stars imported from another scene: the lantern gallery ahead, the chart room on the right.
-- Every event is written to the log as "[story] <event> <argument>".
local function story(text)
    PrintDebugMessage("[story] " .. text .. "\n")
end

function OnWarpEnter()
    story("OnWarpEnter observatory")
    LookAt(0, 0)
    SetMarker("isle/Warp_0106.wp", 0)
    SetMarker("isle/Warp_0104.wp", 0)
    PutObject("orry")
    PutObject("dial")
    PutObject("tele")
    PutObject("star")
    -- The stars twinkle in a scene of their own, drawn over this one.
    ImportAnimationWarp("3D/isle/Anim_0201")
    StartAnimation("twnk")
end

function OnWarpLeave()
    story("OnWarpLeave observatory")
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
