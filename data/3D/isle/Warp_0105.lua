-- The observatory, under stars imported from another scene: the orrery, the sky dial and the
-- floor star together wind the tide clock. The lantern gallery ahead, the chart room on the
-- right.
dofile("Scripts/Story.lua")

-- Raises the telescope: the view narrows and looks ten degrees up through the window, to the
-- stars over the far mainland shore, seen through the telescope's round field
-- ("view", drawn where this look points): the mainland observatory's lit window, where Ines
-- keeps watch tonight, listening on the radio's channel, which the notice tells until the radio
-- has reached her. A click anywhere on it lowers the telescope, while a drag looks about.
-- The view fills the screen, so it carries no marker: the notice tells what it shows and how to
-- lower it, while it is seen (said once lowered, it came over what the player opened next). The
-- view is drawn on the wall while the markers are drawn over the scene: the doorways' rings go
-- while it is up, or they would show inside the field.
function RaiseTelescope()
    SetCondition("telescope_raised")
    PutObject("view")
    MarkExits(OBSERVATORY_EXITS, false)
    SetFOV(25)
    LookAt(0, 350)
    Notify(radio_tuned and "NOTE_TELESCOPE_HEARD" or "NOTE_TELESCOPE", "GUI/NotifyHowTo.lua")
end

-- Lowers the raised telescope back to the room's view, taking away the view through it.
function LowerTelescope()
    UnsetCondition("telescope_raised")
    RemoveObject("view")
    MarkExits(OBSERVATORY_EXITS, true)
    SetFOV(45)
    LookAt(0, 0)
end

-- The lantern gallery through the window ahead, the chart room below through the hatch.
OBSERVATORY_EXITS = {"isle/Warp_0106.wp", "isle/Warp_0104.wp"}

-- While the telescope is raised the whole view looks through it ("view", over the whole wall
-- ahead), the window's doorway lying where the telescope was: the function returned lowers the
-- telescope while it is raised, and does what action does once it is lowered.
function unlessRaised(action)
    return function()
        if telescope_raised then
            LowerTelescope()
        else
            action()
        end
    end
end

Room("observatory", {
    exits = OBSERVATORY_EXITS,

    enter = function()
        ShowDone("orry", orrery_set)
        ShowDone("dial", dial_set)
        Show("tele")
        ShowDone("star", star_set)
        -- The stars twinkle in a scene of their own, drawn over this one.
        ImportAnimationWarp("3D/isle/Anim_0201")
        StartAnimation("twnk")
        PlayMusic("Sounds/Musiques/M_Quorvale3.wav")
        -- What the compass rose in the floor is for, told until the floor star it guides is set.
        if not star_set then
            Notify("NOTE_COMPASS", "GUI/NotifyHowTo.lua")
        end
    end,

    leave = function()
        SetFOV(45)
        UnsetCondition("telescope_raised")
    end,

    hit = {
        orry = unlessRaised(function()
            -- How a weight is hung (two clicks, no drag) and what the numbers by the weights
            -- count, told above the beams for as long as a how-to is.
            Notify("NOTE_ORRERY", "GUI/NotifyHowTo.lua")
            ShowPuzzle(9)
        end),
        dial = unlessRaised(function()
            ShowPuzzle(10)
        end),
        star = unlessRaised(function()
            ShowPuzzle(7)
        end),
        tele = unlessRaised(RaiseTelescope),
        view = LowerTelescope,
    },

    exit = function(name, linked)
        if telescope_raised then
            LowerTelescope()
        elseif linked == "isle/Warp_0106.wp" and not (orrery_set and dial_set and star_set) then
            DrawText("NAR_CLOCK", "nar_clock.ogg")
        else
            ChangeWarp(name)
        end
    end,
})

-- One of the clock's three parts is set (the condition part, the thing name); all three wind it.
-- The imported scene of the stars holds each part as set too, so that showing it set finds it in
-- both scenes. The clock wound is told; otherwise the part's own notice, when it has one (a
-- part whose puzzle says nothing as it closes).
function ClockPartSet(part, name, notice)
    SetCondition(part)
    ShowDone(name, true)
    if orrery_set and dial_set and star_set then
        Notify("NOTE_CLOCK")
    elseif notice then
        Notify(notice)
    end
end

function OnPuzzlePlanetsAnswered()
    story("OnPuzzlePlanetsAnswered")
    ClockPartSet("orrery_set", "orry", "NOTE_ORRERY_SET")
end

function OnAstralThemePuzzleAnswered()
    story("OnAstralThemePuzzleAnswered")
    ClockPartSet("dial_set", "dial")
end

function OnPentagramPuzzleAnswered()
    story("OnPentagramPuzzleAnswered")
    ClockPartSet("star_set", "star")
end
