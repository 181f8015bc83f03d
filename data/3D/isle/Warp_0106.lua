-- The lantern gallery at the top of the islet: the cold wears the visitor down until the lamp
-- is oiled and lit; the tea on the bench warms, and only hands warmed by it pour the lamp's oil
-- (Inventory/ToolBox.lua). Back to the observatory on the right.
--
-- The cold: a full gauge lasts a hundred seconds, and it stands while the dawn strip of the first
-- visit is read (as while the bag is open) and while the lamp's close-up is open, where the gauge
-- is not shown: the cold is the pressure of the way up to the lamp, not of the work at it. The narrator speaks of the cold at half the gauge
-- (Inventory/ToolBox.lua), long after the strip has ended; at nothing the visitor hurries back
-- down to the warm observatory. The gauge keeps its level from one visit to the next (the global
-- gallery_warmth): only the tea fills it again, or a visit that ended too cold, after which the
-- next one starts full.
dofile("Scripts/Story.lua")

-- The share of the gauge the cold drains in a second.
local COLD_RATE = 0.01

-- The lamp's close-up holds the cold (held true) or lets it go on (held false); the tool box
-- (Inventory/ToolBox.lua) calls it as the close-up opens and closes. A gauge already empty stays
-- still: the frozen line is sending the visitor down.
function HoldGalleryCold(held)
    if held then
        StopHealthTimer()
    elseif not story_ended and not lamp_oiled and gallery_warmth and gallery_warmth > 0 then
        StartHealthTimer(COLD_RATE)
    end
end

-- Whether the lamp was lit in this visit: the closing movie plays once, and the lamp's close-up
-- does not open again over the ending. A game left during the ending (the lamp oiled, the story
-- not ended) finds the lamp dark, and lights it as its close-up closes.
local lamp_lit = false

Room("gallery", {
    exits = {"isle/Warp_0105.wp"},

    enter = function()
        ShowBench()
        Show("lamp")
        -- After the end, a game continued finds the lamp lit and turning, and no cold; the
        -- narrator says the story is over at the first visit only.
        if story_ended then
            Mark("lamp", false)
            StartAnimation("beam", -1, false)
            if not told_after_end then
                SetCondition("told_after_end")
                DrawText("NAR_AFTER", "nar_after.ogg")
            end
            return
        end
        ShowHealth()
        if not gallery_warmth or gallery_warmth <= 0 then
            gallery_warmth = 1.0
        end
        SetHealth(gallery_warmth)
        cold_warned = false
        StartHealthTimer(COLD_RATE)
        if not visited_gallery then
            SetCondition("visited_gallery")
            DisplayBD("dawn", 2, true)
        end
    end,

    -- Leaving the room does not stop the health timer nor hide the gauge by itself.
    leave = function()
        StopHealthTimer()
        HideHealth()
    end,

    hit = {
        -- The tea, drunk on the bench, fills the gauge again and warms the hands that pour the
        -- lamp's oil, and a notice says so; without it the bench says what it is good for.
        bnch = function()
            if tea_drunk then
                return
            elseif Selected("warm_tea") then
                RemoveFromBag()
                SetCondition("tea_drunk")
                SetHealth(1.0)
                Notify("NOTE_DRUNK")
                ShowBench()
            else
                Notify("NOTE_BENCH")
            end
        end,
        lamp = function()
            if not story_ended and not lamp_lit then
                ShowToolBox("lamp")
            end
        end,
    },

    -- The ending in the order of its hours: after the movie, the narrator's last line over the
    -- lit gallery at night, heard to its end; then the closing strip at sunrise, read whole, its
    -- arrow taking the player on when ready; and the game ends with the strip, straight to the
    -- menus. The continuation save keeps the ended story, which a continued game finds in the
    -- lit gallery.
    movieFinished = function()
        DrawText("NAR_END", "nar_end.ogg")
    end,

    stripFinished = {
        ["end"] = function()
            SetCondition("story_ended")
            FinishGame()
        end,
    },

    dialogFinished = {
        NAR_END = function()
            DisplayBD("end", 1, true)
        end,
        -- Frozen: back down the stair, the lamp's tool box closed when it was open; not once
        -- the lamp is lit (the closing movie ends the line).
        NAR_FROZEN = function()
            if lamp_oiled then
                return
            end
            HideBox()
            ChangeWarp("3D/isle/Warp_0105.wp")
        end,
    },
})

-- The bench is for a warm drink: once the tea is drunk (none can be made again) it answers no
-- click and carries no marker, and a click that reaches it then (the second of a double click)
-- says nothing.
function ShowBench()
    PutObject("bnch", not tea_drunk)
    Mark("bnch", not tea_drunk)
end

-- The oiled lamp is lit: the cold is over, the beam turns, the closing movie plays; once a visit.
function LightLamp()
    if lamp_lit then
        return
    end
    lamp_lit = true
    story("LightLamp")
    StopHealthTimer()
    HideHealth()
    StartAnimation("beam", -1, false)
    PlayMovie("Videos/Lantern.ogv", "Sounds/Videos/Lantern.ogg")
end
