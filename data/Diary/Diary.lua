-- The visitor's diary: its first two pages at every start of a game.
dofile("Scripts/Story.lua")
story("Diary.lua")

SetDiaryPage(0, "d_arrival")
SetDiaryPage(1, "d_islet")

function OnDiaryPageButtonValidated(page, button)
    story("OnDiaryPageButtonValidated", page, button)
    Notify("NOTE_CODE")
end
