-- The boathouse: Pim the ferryman waits for the lantern, the radio brings Ines's voice notes,
-- the sea chest holds the oil can. Back to the jetty on the right-hand wall (without the
-- transition), on to the walled garden ahead.
dofile("Scripts/Story.lua")

Room("boathouse", {
    exits = {"cs/Warp_0058.wp", "isle/Warp_0102.wp"},

    enter = function()
        StartAnimation("pim", -1, true)
        Mark("pim", true)
        Show("radi")
        Show("ches")
    end,

    leave = function()
        HideDocument()
    end,

    hit = {
        pim = function()
            if Selected("ferry_ticket") then
                RemoveFromBag()
                SetCondition("ticket_given")
                DrawText("PIM_THANKS", "pim_thanks.ogg", 2)
            else
                DrawText("PIM_HELLO", "pim_hello.ogg", 2)
                DrawText("PIM_ASK", "pim_ask.ogg", 2)
            end
        end,
        radi = function()
            ShowPuzzle(1)
        end,
        ches = function()
            ShowPuzzle(2, 1, 2)
        end,
    },

    exit = function(name, linked)
        ChangeWarp(name, linked ~= "cs/Warp_0058.wp")
    end,

    dialogFinished = {
        PIM_ASK = function()
            PushAnswer("ANS_LIGHT")
            PushAnswer("ANS_RADIO")
        end,
    },

    documentClosed = function(document)
        if document ~= "" then
            SetDiaryPage(2, "d_tides")
            SetDiaryPage(3, "d_code")
        end
    end,
})

function OnAnswered(answer)
    story("OnAnswered", answer)
    if answer == "ANS_LIGHT" then
        DrawText("PIM_LIGHT", "pim_light.ogg", 2)
        UnsetCondition("pim_waiting")
    elseif answer == "ANS_RADIO" then
        DrawText("PIM_RADIO", "pim_radio.ogg", 2)
    end
end

-- The radio's two dials, left then right: channel one-two brings the astronomer's note.
function VoixAnswer(channel)
    story("VoixAnswer", channel)
    if channel == "12" then
        SetCondition("radio_tuned")
        DrawText("INES_NOTE", "ines_note.ogg", 1)
        AddDocument("tide_table")
        ShowDocument("tide_table")
        ClearImportantDocuments()
        SetImportantDocument("tide_table")
    else
        Notify("NOTE_STATIC")
    end
end

function OnChestPuzzleAnswered()
    story("OnChestPuzzleAnswered")
    AddTool("oilcan")
    SetCondition("has_oilcan")
end
