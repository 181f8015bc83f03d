-- The visitor's diary: its pages written at every start of a game, from the saved story.
dofile("Scripts/Story.lua")
story("Diary.lua")

WriteDiary()

function OnDiaryPageButtonValidated(page, button)
    story("OnDiaryPageButtonValidated", page, button)
    Notify("NOTE_CODE")
end
