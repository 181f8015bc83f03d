-- The walled garden: the ring gate to the kitchen ahead, the boathouse on the right; the well's
-- channels water the herbs, two shells buy the hive's honey, a spool of copper wire lies about.
dofile("Scripts/Story.lua")

Room("garden", {
    exits = {"isle/Warp_0103.wp", "isle/Warp_0101.wp"},

    enter = function()
        if gate_open then
            AnimationSetToEnd("gate")
        else
            AnimationSetToStart("gate", true)
        end
        PutObject("well")
        PutObject("hive")
        if not she1 then
            PutObject("she1")
        end
        if not she2 then
            PutObject("she2")
        end
        if not wire then
            PutObject("wire")
        end
    end,

    hit = {
        gate = function()
            ShowPuzzle(3)
        end,
        well = function()
            ShowPuzzle(6)
        end,
        she1 = function()
            TakeShell()
        end,
        she2 = function()
            TakeShell()
        end,
        hive = function()
            if TestObjectLimit("shell", 2) then
                RemoveFromBag("shell")
                RemoveFromBag("shell")
                AddToBag("honey")
            else
                DrawText("NAR_HIVE", "nar_hive.ogg")
            end
        end,
        wire = function()
            TakeObject("A_Fil_cuivre_jour")
        end,
    },

    animationFinished = {
        gate = function()
            AnimationSetToEnd("gate", false)
        end,
    },

    puzzleWon = {
        [6] = function()
            SetCondition("well_fixed")
            AddToBag("herb")
        end,
    },
})

function TakeShell()
    TakeObject("shell")
    if ObjectCount("shell") == 1 then
        Notify("NOTE_ONE_SHELL", "GUI/NotifyBanner.lua")
    end
end

function PuertaSolved(door)
    story("PuertaSolved", door)
    SetCondition("gate_open")
    StartAnimation("gate", 1, false)
end
