-- The jetty, where a new game starts: the ferry has just left the visitor with a ticket and a
-- parcel. The boathouse door is padlocked; its combination is in the opening strip. The scene
-- shows the door open: while it is padlocked, the shut door (which answers no click) and the
-- padlock cover it.
dofile("Scripts/Story.lua")

Room("jetty", {
    exits = {"isle/Warp_0101.wp"},

    enter = function()
        SetFOV(45)
        PlaySound("Sounds/Ambient/Waves.ogg", -1)
        StartAnimationPart("flag", 0, 4)
        AnimationSetToStart("bell", true)
        Mark("bell", true)
        if not visited_jetty then
            SetCondition("visited_jetty")
            AddToBagWithoutNotification("ferry_ticket")
            DisplayBD("intro", 2)
            PlayMusic("Sounds/Musiques/M_Tide.ogg")
            HideHealth()
        end
        if not rope then
            Show("rope")
        end
        if not boathouse_open then
            PutObject("door", false)
            Show("lock")
        end
    end,

    leave = function()
        StopSound("Sounds/Ambient/Waves.ogg")
    end,

    hit = {
        rope = function()
            TakeObject("")
            Mark("rope", false)
            TakeTold("rope_coil")
        end,
        bell = function()
            StartAnimation("bell", 1, true)
            PlaySound("Sounds/SFX/Bell.wav", 1)
        end,
        lock = function()
            ShowPuzzle(0)
        end,
    },

    exit = function(name)
        if boathouse_open then
            ChangeWarp(name)
        else
            DrawText("NAR_LOCKED", "nar_locked.ogg")
        end
    end,

    animationFinished = {
        bell = function()
            Notify("NOTE_BELL")
        end,
    },

    puzzleWon = {
        [0] = function()
            SetCondition("boathouse_open")
            RemoveObject("lock")
            RemoveObject("door")
            Mark("lock", false)
        end,
    },
})
