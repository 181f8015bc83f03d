-- What the rooms and the story scripts of "The Tide Clock of Kerrow Holm" share. Every room
-- script and every story script runs this file first (the working folder is the data folder).
--
-- story(event, ...) writes "[story] <event> <arguments>" to the log, which is how the story can
-- be followed. Room(name, room) defines the nine event functions of a room (they are cleared at
-- every change of room, so every room defines all nine). Progress lives only in condition
-- globals, which the saves keep; the tables below hold code only.

function story(event, ...)
    local line = event
    for i = 1, select("#", ...) do
        local value = select(i, ...)
        line = line .. " " .. (value == nil and "" or tostring(value))
    end
    PrintDebugMessage("[story] " .. line .. "\n")
end

-- Help markers: every thing a click reaches carries marker 1 (seen while the help is on) for as
-- long as it answers clicks, every exit marker 0. Show(name) puts an object in the scene with its
-- marker; Mark(name, clickable) sets or hides the marker of an animation shown or stopped, or of
-- an object taken or removed.
function Mark(name, clickable)
    SetMarker(name, clickable and 1 or -1)
end

-- Shows (true) or hides the markers of the exits to the linked scenes.
function MarkExits(exits, shown)
    for _, linked in ipairs(exits) do
        SetMarker(linked, shown and 0 or -1)
    end
end

function Show(name)
    PutObject(name)
    Mark(name, true)
end

-- A thing the story finishes with (the sea chest opened, the well mended, a part of the clock
-- set) is an animation whose first frame shows it waiting and whose last frame shows it done.
-- ShowDone(name, done) shows the first with its marker, answering clicks, until done is true,
-- then the last, which answers no click and carries no marker.
function ShowDone(name, done)
    if done then
        AnimationSetToEnd(name, false)
    else
        AnimationSetToStart(name, true)
    end
    Mark(name, not done)
end

-- A thing taken goes into the bag, or into the tool box when tool is true, and one notice tells it
-- at once: the text of key, which names what was taken, or without a key the thing's own name.
-- A thing that lay in the room leaves it first (TakeObject("") on the thing clicked).
function TakeTold(id, key, tool)
    if not key then
        if tool then
            AddTool(id)
        else
            AddToBag(id)
        end
        return
    end
    if tool then
        AddToolWithoutNotification(id)
    else
        AddToBagWithoutNotification(id)
    end
    PlaySound("Sounds/SFX/N_prendre.wav", 1)
    Notify(key)
end

-- The diary's pages after its first two, in the story's order, each with the condition that
-- writes it: Pim's word on the radio's channel, Ines's words over the radio (her tide, the chest,
-- the well and the gate on one page, the hatch column on the next), the chart room. Ines's two
-- pages face each other: the hatch column's is a right-hand page, where the button of its page
-- GUI lies (Diary/Pages/d_code.lua), so hers begin a spread (left).
DIARY_PAGES = {
    {"d_radio", "channel_noted"},
    {"d_tides", "ines_noted", left = true},
    {"d_code", "ines_noted"},
    {"d_chart", "chart_noted"},
}

-- Writes the diary's pages: the arrival and the islet, then the pages written so far, one after
-- another in the story's order, a blank right-hand page only before a page that begins a spread.
function WriteDiary()
    SetDiaryPage(0, "d_arrival")
    SetDiaryPage(1, "d_islet")
    local index = 2
    for _, page in ipairs(DIARY_PAGES) do
        if _G[page[2]] then
            if page.left and index % 2 == 1 then
                SetDiaryPage(index, "EmptyRight")
                index = index + 1
            end
            SetDiaryPage(index, page[1])
            index = index + 1
        end
    end
end

-- Notes the pages of condition in the diary, once: the condition set, the diary written again and
-- the notice key telling the player.
function NoteInDiary(condition, key)
    if _G[condition] then
        return
    end
    SetCondition(condition)
    WriteDiary()
    Notify(key)
end

-- The bag offers Look closer while there is something to look at through the lens: the lens
-- held and the torn map carried.
function OfferLookCloser()
    SetWartVisible(HAS_LENS == true and ObjectCount("map_piece") > 0)
end

-- room.exits: the linked scenes (paths under "3D/" with ".wp") whose exits show marker 0.
-- room.enter(), room.leave(): on entering and leaving.
-- room.hit[name](): a click on the scene object or animation name.
-- room.exit(name, linked): a click on an exit (name "3D\<linked>"); without it the exit changes
-- room with the transition.
-- room.animationFinished[name](), room.dialogFinished[id](), room.puzzleWon[index](),
-- room.stripFinished[name]() (the strips shown have ended, name the last one's),
-- room.documentClosed(name) (a document shown was closed), room.movieFinished(path): the other events.
function Room(name, room)
    -- Runs room[field](...) when the room defines it.
    local function run(field, ...)
        if room[field] then
            room[field](...)
        end
    end

    -- Runs room[field][key]() when the room's table field holds an action for key.
    local function act(field, key)
        local action = room[field] and room[field][key]
        if action then
            action()
        end
    end

    function OnWarpEnter()
        story("OnWarpEnter", name)
        LookAt(0, 0)
        MarkExits(room.exits or {}, true)
        run("enter")
    end

    function OnWarpLeave()
        story("OnWarpLeave", name)
        run("leave")
    end

    function OnWarpObjectHit(hit)
        story("OnWarpObjectHit", hit)
        if string.sub(hit, 1, 3) == "3D\\" then
            if room.exit then
                room.exit(hit, string.sub(hit, 4))
            else
                ChangeWarp(hit)
            end
        else
            act("hit", hit)
        end
    end

    function OnMovieFinished(path)
        story("OnMovieFinished", path)
        run("movieFinished", path)
    end

    function OnAnimationFinished(animation)
        story("OnAnimationFinished", animation)
        act("animationFinished", animation)
    end

    -- The program never calls it; a room defines it so that no event is left undefined.
    function OnWaitFinished()
        story("OnWaitFinished")
    end

    function OnDialogFinished(id)
        story("OnDialogFinished", id)
        act("dialogFinished", id)
    end

    function OnStripFinished(strip)
        story("OnStripFinished", strip)
        act("stripFinished", strip)
    end

    -- A room hides whatever document it showed as it is left; with none shown the program
    -- reports an empty name, and nothing was closed.
    function OnDocumentClosed(document)
        if (document or "") == "" then
            return
        end
        story("OnDocumentClosed", document)
        run("documentClosed", document)
    end

    function OnPuzzleWon(index)
        story("OnPuzzleWon", index)
        act("puzzleWon", index)
    end
end
