-- The recipe book: its first page at every start of a game.
dofile("Scripts/Story.lua")
story("Recipies.lua")

SetRecipiesPage(0, "r_intro")

function OnRecipiesPageButtonValidated(page, button)
    story("OnRecipiesPageButtonValidated", page, button)
    Notify("NOTE_RECIPE")
end
