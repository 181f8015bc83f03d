-- The boathouse: Pim the ferryman waits for the lantern and wants to see the return ticket
-- before anyone goes up the islet, the radio brings Ines's voice notes once the garden's copper
-- wire has mended its aerial, the sea chest holds the oil can (and stands open and empty once it
-- has given it). Back to the jetty on the right-hand wall (without the transition), on to the
-- walled garden ahead.
dofile("Scripts/Story.lua")

-- Whether Pim is talking to the visitor (see his click).
local talking = false

-- Pim says a line with his hand lifted to his cap; he lowers it when he has nothing more to say
-- (PimDone), his hand down also while he waits for a question.
function PimSays(key, voice)
    AnimationSetToEnd("pim", true)
    DrawText(key, voice, 2)
end

function PimDone()
    AnimationSetToStart("pim", true)
end

-- Pim's questions, and the answer that leaves them. They come back after each of his answers
-- until the player leaves them; how to light the lantern is asked until the lamp has its oil.
function AskPim()
    PimDone()
    if not lamp_oiled then
        PushAnswer("ANS_LIGHT")
    end
    PushAnswer("ANS_RADIO")
    PushAnswer("ANS_BYE")
end

-- Pim has said his last line of a talk.
function PimEnds()
    talking = false
    PimDone()
end

-- Pim has named the radio's channel, which the diary notes; his questions come back.
function PimNamedTheChannel()
    NoteInDiary("channel_noted", "NOTE_DIARY_RADIO")
    AskPim()
end

Room("boathouse", {
    exits = {"cs/Warp_0058.wp", "isle/Warp_0102.wp"},

    enter = function()
        talking = false
        PimDone()
        Mark("pim", true)
        -- The radio's tuning window glows once it has found the astronomer; it still answers.
        if radio_tuned then
            AnimationSetToEnd("radi", true)
        else
            AnimationSetToStart("radi", true)
        end
        Mark("radi", true)
        ShowDone("ches", has_oilcan)
    end,

    leave = function()
        HideDocument()
    end,

    hit = {
        -- A click on Pim while he talks (from the click that starts a talk to his last line,
        -- within one visit) starts no second talk: his choices would be offered twice.
        pim = function()
            if talking then
                return
            end
            talking = true
            if Selected("ferry_ticket") then
                -- The ticket leaves the bag for Pim's keeping, which a notice tells.
                RemoveFromBag()
                SetCondition("ticket_given")
                PimSays("PIM_THANKS", "pim_thanks.ogg")
                Notify("NOTE_TICKET")
            elseif pim_greeted then
                PimSays("PIM_MORE", "pim_more.ogg")
            else
                -- The greeting once, asking for the ticket unless he has it already; after it Pim
                -- only asks what else the player wants to know.
                SetCondition("pim_greeted")
                if not ticket_given then
                    PimSays("PIM_HELLO", "pim_hello.ogg")
                end
                PimSays("PIM_ASK", "pim_ask.ogg")
            end
        end,
        -- Once tuned, the radio shows the tide table Ines sent again. Its aerial's lead has snapped:
        -- the copper wire given to it mends it, and the radio listens from then on.
        radi = function()
            if radio_tuned then
                ShowDocument("tide_table")
            elseif radio_mended then
                ShowPuzzle(1)
                -- Nothing on the radio's face says which control listens.
                Notify("NOTE_RADIO")
            elseif Selected("A_Fil_cuivre_jour") then
                RemoveFromBag()
                SetCondition("radio_mended")
                ShowPuzzle(1)
                -- The mended aerial and which control listens, told in one notice.
                Notify("NOTE_AERIAL", "GUI/NotifyHowTo.lua")
            else
                DrawText("NAR_RADIO", "nar_radio.ogg")
            end
        end,
        ches = function()
            ShowPuzzle(2, 1, 2)
        end,
    },

    -- Pim lets nobody up the islet through the garden door before he has seen the return ticket.
    exit = function(name, linked)
        if linked == "isle/Warp_0102.wp" and not ticket_given then
            if not talking then
                talking = true
                PimSays("PIM_TICKET", "pim_ticket.ogg")
            end
            return
        end
        ChangeWarp(name, linked ~= "cs/Warp_0058.wp")
    end,

    dialogFinished = {
        PIM_THANKS = PimEnds,
        PIM_TICKET = PimEnds,
        PIM_LIGHT = AskPim,
        PIM_LIGHT_CAN = AskPim,
        -- The channel Pim names is noted in the diary.
        PIM_RADIO = PimNamedTheChannel,
        PIM_RADIO_CHANNEL = PimNamedTheChannel,
        PIM_RADIO_HEARD = AskPim,
        PIM_BYE = PimEnds,
        PIM_BYE_LATER = PimEnds,
        PIM_ASK = AskPim,
        PIM_MORE = AskPim,
        INES_NOTE = function()
            ShowDocument("tide_table")
        end,
    },

    -- Ines's words go into the diary as her tide table is first closed, which a notice tells.
    documentClosed = function(document)
        if document == "tide_table" then
            NoteInDiary("ines_noted", "NOTE_DIARY")
        end
    end,
})

-- Pim's answers point only to what is still wanted: the sea chest's oil can until it is taken,
-- the garden's copper wire while it lies there and the aerial is not mended, the channel until
-- the radio has reached Ines, Odo's tea against the cold until it is drunk.
function OnAnswered(answer)
    story("OnAnswered", answer)
    if answer == "ANS_LIGHT" then
        if has_oilcan then
            PimSays("PIM_LIGHT_CAN", "pim_light_can.ogg")
        else
            PimSays("PIM_LIGHT", "pim_light.ogg")
        end
        UnsetCondition("pim_waiting")
    elseif answer == "ANS_RADIO" and radio_tuned then
        PimSays("PIM_RADIO_HEARD", "pim_radio_heard.ogg")
    elseif answer == "ANS_RADIO" and (wire or radio_mended) then
        PimSays("PIM_RADIO_CHANNEL", "pim_radio_channel.ogg")
    elseif answer == "ANS_RADIO" then
        PimSays("PIM_RADIO", "pim_radio.ogg")
    elseif answer == "ANS_BYE" and (tea_drunk or lamp_oiled) then
        PimSays("PIM_BYE_LATER", "pim_bye_later.ogg")
    elseif answer == "ANS_BYE" then
        PimSays("PIM_BYE", "pim_bye.ogg")
    end
end

-- The channel the radio's two dials read, left then right, each 1, 2 or 3 from the top down.
-- The radio answers with the left dial's setting counted from the bottom (0 to 2) as the tens of
-- a number and the right dial's counted from the top as its units.
function DialedChannel(answer)
    local setting = tonumber(answer or "") or 0
    return tostring(3 - math.floor(setting / 10)) .. tostring(setting % 10 + 1)
end

-- Channel twenty-three brings the astronomer's note.
function VoixAnswer(answer)
    story("VoixAnswer", answer)
    if DialedChannel(answer) == "23" then
        SetCondition("radio_tuned")
        AnimationSetToEnd("radi", true)
        -- The table opens once her line has ended: her box would lie over its rows.
        DrawText("INES_NOTE", "ines_note.ogg", 1)
        AddDocument("tide_table")
        ClearImportantDocuments()
        SetImportantDocument("tide_table")
    else
        Notify("NOTE_STATIC")
    end
end

function OnChestPuzzleAnswered()
    story("OnChestPuzzleAnswered")
    TakeTold("oilcan", nil, true)
    -- The oil can shows in the bag too, with the other things carried, until the lamp has its oil.
    AddToBagWithoutNotification("oilcan")
    SetCondition("has_oilcan")
    ShowDone("ches", true)
end
