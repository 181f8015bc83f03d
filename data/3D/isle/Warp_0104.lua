-- The chart room: sliding shelves hide the star chart, the column lock opens the hatch to the
-- observatory, the desk keeps the log book (a save), the wardrobe the coats, a lens lies on
-- the sill. The observatory up through the hatch, the kitchen on the right.
dofile("Scripts/Story.lua")

Room("chartroom", {
    exits = {"isle/Warp_0105.wp", "isle/Warp_0103.wp"},

    enter = function()
        -- The diary's page on the room: what the shelves want, where the documents are read again.
        NoteInDiary("chart_noted", "NOTE_DIARY_CHART")
        Show("shlf")
        ShowDone("colm", hatch_open)
        Show("desk")
        Show("ward")
        if not lens then
            Show("lens")
        end
        if hatch_open then
            AnimationSetToEnd("hatc")
        else
            AnimationSetToStart("hatc")
        end
    end,

    hit = {
        -- Once the chart is taken, the shelves show it again.
        shlf = function()
            if chart_taken then
                ShowDocument("star_chart")
            else
                -- The shelves' goal, told as they open.
                Notify("NOTE_SHELVES")
                ShowPuzzle(8)
            end
        end,
        colm = function()
            ShowPuzzleCapilla(2)
        end,
        desk = function()
            -- A save that fails tells so itself.
            if SaveGame("3.xml") then
                Notify("NOTE_SAVED")
            end
        end,
        ward = function()
            SetYsalineDressable(true)
            SetCorentilDressable(true)
            SetMonkDressable(true)
            Notify("NOTE_COATS")
        end,
        -- The lens goes to the tool box, and to the bag, where its text says what it is for; its
        -- notice says whether the bag's Look closer has something to show yet.
        lens = function()
            TakeObject("")
            Mark("lens", false)
            TakeTold("lens", ObjectCount("map_piece") > 0 and "NOTE_LENS_MAP" or "NOTE_LENS_TAKEN", true)
            AddToBagWithoutNotification("lens")
            HAS_LENS = true
            OfferLookCloser()
        end,
    },

    leave = function()
        HideDocument()
    end,

    -- The torn map that lay with the chart goes into the bag as the chart is put down, which a
    -- notice tells: it would go unread over the chart. A game left while the chart was open
    -- takes it at the next reading's end.
    documentClosed = function(document)
        if document == "star_chart" and ObjectCount("map_piece") == 0 then
            TakeTold("map_piece", HAS_LENS and "NOTE_CHART_LENS" or "NOTE_CHART")
            OfferLookCloser()
        end
    end,

    exit = function(name, linked)
        if linked == "isle/Warp_0105.wp" and not hatch_open then
            DrawText("NAR_HATCH", "nar_hatch.ogg")
        else
            ChangeWarp(name)
        end
    end,
})

-- The chart is read at once; the shelves show it again later (it never goes into the bag).
function OnLibraryPuzzleAnswered()
    story("OnLibraryPuzzleAnswered")
    SetCondition("chart_taken")
    AddDocument("star_chart")
    ShowDocument("star_chart")
end

function OnColumnaPuzzleAnswered()
    story("OnColumnaPuzzleAnswered")
    SetCondition("hatch_open")
    ShowDone("colm", true)
    StartAnimationPart("hatc", 0, 6, 1, false)
    Notify("NOTE_HATCH")
end
