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

-- room.exits: the linked scenes (paths under "3D/" with ".wp") whose exits show marker 0.
-- room.enter(), room.leave(): on entering and leaving.
-- room.hit[name](): a click on the scene object or animation name.
-- room.exit(name, linked): a click on an exit (name "3D\<linked>"); without it the exit changes
-- room with the transition.
-- room.animationFinished[name](), room.dialogFinished[id](), room.puzzleWon[index](),
-- room.documentClosed(name), room.movieFinished(path): the other events.
function Room(name, room)
    function OnWarpEnter()
        story("OnWarpEnter", name)
        LookAt(0, 0)
        for _, linked in ipairs(room.exits or {}) do
            SetMarker(linked, 0)
        end
        if room.enter then
            room.enter()
        end
    end

    function OnWarpLeave()
        story("OnWarpLeave", name)
        if room.leave then
            room.leave()
        end
    end

    function OnWarpObjectHit(hit)
        story("OnWarpObjectHit", hit)
        if string.sub(hit, 1, 3) == "3D\\" then
            if room.exit then
                room.exit(hit, string.sub(hit, 4))
            else
                ChangeWarp(hit)
            end
        elseif room.hit and room.hit[hit] then
            room.hit[hit]()
        end
    end

    function OnMovieFinished(path)
        story("OnMovieFinished", path)
        if room.movieFinished then
            room.movieFinished(path)
        end
    end

    function OnAnimationFinished(animation)
        story("OnAnimationFinished", animation)
        local action = room.animationFinished and room.animationFinished[animation]
        if action then
            action()
        end
    end

    -- The program never calls it; a room defines it so that no event is left undefined.
    function OnWaitFinished()
        story("OnWaitFinished")
    end

    function OnDialogFinished(id)
        story("OnDialogFinished", id)
        local action = room.dialogFinished and room.dialogFinished[id]
        if action then
            action()
        end
    end

    function OnDocumentClosed(document)
        story("OnDocumentClosed", document)
        if room.documentClosed then
            room.documentClosed(document)
        end
    end

    function OnPuzzleWon(index)
        story("OnPuzzleWon", index)
        local action = room.puzzleWon and room.puzzleWon[index]
        if action then
            action()
        end
    end
end
