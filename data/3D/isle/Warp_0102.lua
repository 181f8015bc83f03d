-- The walled garden: the ring gate to the kitchen ahead, the boathouse on the right; the well's
-- channels water the herbs once the jetty's rope lets its bucket down, two shells buy the hive's
-- honey, a spool of copper wire (for the boathouse radio's aerial) lies about.
dofile("Scripts/Story.lua")

Room("garden", {
    exits = {"isle/Warp_0103.wp", "isle/Warp_0101.wp"},

    enter = function()
        if gate_open then
            AnimationSetToEnd("gate")
        else
            AnimationSetToStart("gate", true)
        end
        Mark("gate", not gate_open)
        ShowDone("well", well_fixed)
        ShowHive()
        for _, name in ipairs({"she1", "she2", "wire"}) do
            if not _G[name] then
                Show(name)
            end
        end
    end,

    hit = {
        gate = function()
            ShowPuzzle(3)
        end,
        -- The well's bucket has lost its rope: the rope from the jetty, given to it, lets it down.
        well = function()
            if not well_rope and Selected("rope_coil") then
                RemoveFromBag()
                SetCondition("well_rope")
                ShowPuzzle(6)
                -- The rope let down and how the channels are laid, told in one notice.
                Notify("NOTE_ROPE", "GUI/NotifyHowTo.lua")
            elseif well_rope then
                -- How the channels are laid, and taken up again, told above the grid.
                Notify("NOTE_PIPES", "GUI/NotifyHowTo.lua")
                ShowPuzzle(6)
            else
                DrawText("NAR_WELL", "nar_well.ogg")
            end
        end,
        she1 = function()
            TakeShell("she1")
        end,
        she2 = function()
            TakeShell("she2")
        end,
        -- Two shells buy the honey, which a notice tells; with one the notice of the first shell
        -- says so again. A click that reaches the hive once it has traded (the second of a double
        -- click) says nothing.
        hive = function()
            if honey_given then
                return
            elseif TestObjectLimit("shell", 2) then
                RemoveFromBag("shell")
                RemoveFromBag("shell")
                TakeTold("honey", "NOTE_HONEY")
                SetCondition("honey_given")
                ShowHive()
            elseif TestObjectLimit("shell", 1) then
                Notify("NOTE_ONE_SHELL")
            else
                DrawText("NAR_HIVE", "nar_hive.ogg")
            end
        end,
        wire = function()
            TakeObject("")
            Mark("wire", false)
            TakeTold("A_Fil_cuivre_jour")
        end,
    },

    -- The kitchen lies beyond the ring gate: while it is shut, its exit (whose marker sits on
    -- the gate's lock) opens the gate's puzzle as the gate does.
    exit = function(name, linked)
        if linked == "isle/Warp_0103.wp" and not gate_open then
            ShowPuzzle(3)
        else
            ChangeWarp(name)
        end
    end,

    animationFinished = {
        gate = function()
            AnimationSetToEnd("gate", false)
        end,
    },

    puzzleWon = {
        [6] = function()
            SetCondition("well_fixed")
            ShowDone("well", true)
            -- The mended channels water the herb bed by the wall, which gives the fennel.
            TakeTold("herb", "NOTE_WELL")
        end,
    },
})

-- The hive answers clicks, with its marker, until it has given its honey for the two shells.
function ShowHive()
    PutObject("hive", not honey_given)
    Mark("hive", not honey_given)
end

-- A shell taken: the first says the hive may want another, the second that two may buy the
-- honey.
function TakeShell(name)
    TakeObject("")
    Mark(name, false)
    TakeTold("shell", ObjectCount("shell") == 0 and "NOTE_ONE_SHELL" or "NOTE_TWO_SHELLS")
end

function PuertaSolved(door)
    story("PuertaSolved", door)
    SetCondition("gate_open")
    StartAnimation("gate", 1, false)
    Mark("gate", false)
    -- Ines's sketch of the rings is known once her words are in the diary.
    Notify(ines_noted and "NOTE_GATE" or "NOTE_GATE_OPEN")
end
