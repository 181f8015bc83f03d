-- The lantern gallery at the top of the islet: the cold wears the visitor down until the lamp
-- is oiled and lit; the tea on the bench warms. Back to the observatory on the right.
dofile("Scripts/Story.lua")

Room("gallery", {
    exits = {"isle/Warp_0105.wp"},

    enter = function()
        ShowHealth()
        SetHealth(1.0)
        StartHealthTimer(0.02)
        Show("bnch")
        Show("lamp")
        if not visited_gallery then
            SetCondition("visited_gallery")
            DisplayBD("dawn", 2, true)
        end
    end,

    -- Leaving the room does not stop the health timer by itself.
    leave = function()
        StopHealthTimer()
    end,

    hit = {
        bnch = function()
            if Selected("warm_tea") then
                RemoveFromBag()
                SetHealth(1.0)
            end
        end,
        lamp = function()
            ShowToolBox("lamp")
        end,
    },

    -- After the movie, the closing strip and the narrator's last line, heard over it: the game
    -- ends when the line closes, its voice outlasting the strip.
    movieFinished = function()
        DisplayBD("end", 1, true)
        DrawText("NAR_END", "nar_end.ogg")
    end,

    dialogFinished = {
        NAR_END = function()
            FinishGame()
        end,
    },
})

-- The oiled lamp is lit: the cold is over, the beam turns, the closing movie plays.
function LightLamp()
    story("LightLamp")
    StopHealthTimer()
    HideHealth()
    StartAnimation("beam", -1, false)
    PlayMovie("Videos/Lantern.ogv", "Sounds/Videos/Lantern.ogg")
end
