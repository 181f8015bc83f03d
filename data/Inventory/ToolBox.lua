-- The story's events that belong to no room: tools, dress, health, cooking and documents. Runs
-- at every start of a game, after the save is read.
dofile("Scripts/Story.lua")
story("ToolBox.lua")

-- Tools are not saved: they come back from the conditions that gave them, until they are used
-- up. Each also shows in the bag, with the things carried: the oil can until the lamp has its
-- oil, the lens for good (a game saved before the bag held it gets it back there).
if has_oilcan and not lamp_oiled then
    AddToolWithoutNotification("oilcan")
    if not lamp_oiled and ObjectCount("oilcan") == 0 then
        AddToBagWithoutNotification("oilcan")
    end
end
if HAS_LENS then
    AddToolWithoutNotification("lens")
    if ObjectCount("lens") == 0 then
        AddToBagWithoutNotification("lens")
    end
end
OfferLookCloser()

-- Only hands warmed by Odo's tea pour the lamp's oil (tea_drunk, set on the gallery's bench). A
-- game saved before that rule, whose tea is drunk and can be made no more (the fennel and the
-- honey used, no tea carried), counts as warmed.
if well_fixed and honey_given and not tea_drunk and not (in_pot_herb or in_pot_honey)
    and ObjectCount("herb") + ObjectCount("honey") + ObjectCount("warm_tea") == 0 then
    SetCondition("tea_drunk")
end
-- The tea brewed (tea_brewed, set as the teapot brews it) is the tea carried or drunk in a game
-- saved before the condition.
if not tea_brewed and (tea_drunk or ObjectCount("warm_tea") > 0) then
    SetCondition("tea_brewed")
end

-- The coat worn, by the name of its global: the bag's boxes show the coats from the left, and a
-- coat put on says which it is. None is chosen in a new game until the bag first opens, which
-- chooses the last box: it is chosen here already, so that the first opening says nothing.
local COATS = {DRESS_YSALINE = "NOTE_COAT1", DRESS_CORENTIL = "NOTE_COAT2", DRESS_MONK = "NOTE_COAT3"}

-- The global of the one coat worn; nil while the boxes change, two of them true for a moment.
function CoatWorn()
    local worn = nil
    for global in pairs(COATS) do
        if _G[global] == true then
            if worn then
                return nil
            end
            worn = global
        end
    end
    return worn
end

if coat_worn == nil then
    if DRESS_YSALINE == nil and DRESS_CORENTIL == nil and DRESS_MONK == nil then
        DRESS_YSALINE, DRESS_CORENTIL, DRESS_MONK = false, false, true
    end
    coat_worn = CoatWorn()
end

-- Whether the tool box is open on a close-up.
local box_open = false

-- The dry lamp's close-up says what it wants, and how it is given; the gallery's cold stands
-- while it is open (3D/isle/Warp_0106.lua).
function OnToolBoxZoomLoaded(zoom)
    story("OnToolBoxZoomLoaded", zoom)
    box_open = true
    if zoom == "lamp" and not lamp_oiled then
        if HoldGalleryCold then
            HoldGalleryCold(true)
        end
        Notify(ObjectCount("oilcan") > 0 and "NOTE_LAMP_DRY" or "NOTE_LAMP_NO_OIL", "GUI/NotifyHowTo.lua")
    end
end

-- Each tool answers for itself on a close-up; a click with no tool selected does nothing.
function OnToolObjectCombined(tool, zoom, zone)
    story("OnToolObjectCombined", tool, zoom, zone)
    if tool == "oilcan" then
        if zoom == "lamp" and zone == "button0" and not tea_drunk then
            Notify("NOTE_NUMB")
        elseif zoom == "lamp" and zone == "button0" then
            SetCondition("lamp_oiled")
            RemoveFromBag("oilcan")
            HideBox()
        elseif zoom == "lamp" then
            Notify("NOTE_OIL_CAP")
        else
            Notify("NOTE_OIL")
        end
    elseif tool == "lens" then
        Notify("NOTE_LENS")
    end
end

function OnToolBoxLeft(tool, zoom)
    story("OnToolBoxLeft", tool, zoom)
    box_open = false
    if zoom == "lamp" and lamp_oiled and LightLamp then
        LightLamp()
    elseif zoom == "lamp" and HoldGalleryCold then
        HoldGalleryCold(false)
    end
end

-- The bag runs this for every box that changes, and for every box as it opens (choosing the
-- coat worn again): only a coat newly worn is told.
function OnDressChanged()
    story("OnDressChanged", DRESS_YSALINE, DRESS_CORENTIL, DRESS_MONK)
    local worn = CoatWorn()
    if worn and worn ~= coat_worn then
        coat_worn = worn
        Notify(COATS[worn])
    end
end

-- The gallery's cold (3D/isle/Warp_0106.lua): the narrator warns once a visit at half the
-- gauge, wishing for something warm, until the tea is drunk (none can be made after it); at
-- nothing the visitor is too cold to stay, and the gallery sends them down when the line closes.
-- The warning waits while the tool box is open, as the lamp may be lit from there and the
-- closing movie would cut its line short; once the lamp has its oil nothing more is said of the
-- cold. gallery_warmth keeps the gauge's level for the next visit. The log tells
-- the gauge when it fills and each time the cold drains it past a tenth, not at every tick.
local last_health = nil
function OnHealthChanged(health)
    if last_health == nil or health > last_health or math.ceil(health * 10) < math.ceil(last_health * 10) then
        story("OnHealthChanged", health)
    end
    last_health = health
    gallery_warmth = health
    if health <= 0 then
        DrawText("NAR_FROZEN", "nar_frozen.ogg")
    elseif health < 0.5 and not cold_warned and not box_open and not lamp_oiled and not tea_drunk then
        cold_warned = true
        DrawText("NAR_COLD", "nar_cold.ogg")
    end
end

-- The teapot's question: add the selected ingredient, or empty the pot. An ingredient in the
-- pot is named "pot_" and the name of the object it was carried as (3D/isle/Warp_0103.lua); the
-- condition "in_" and its name holds while it is in the pot. The fennel and the honey are found
-- once only and the lamp wants the tea: what comes out of a pot emptied or spoiled (a second
-- flask of water) goes back to the bag, a flask only when the bag holds none.
function EmptyTeapot(preparation, giveBack)
    ResetIngredients(preparation)
    for name, inPot in pairs(_G) do
        if inPot == true and string.sub(name, 1, string.len("in_pot_")) == "in_pot_" then
            UnsetCondition(name)
            local carried = string.sub(name, string.len("in_pot_") + 1)
            if giveBack and not (carried == "water" and TestObjectLimit("water", 1)) then
                AddToBagWithoutNotification(carried)
            end
        end
    end
end

function OnAskToResetOrAddIngredientAnswered(preparation, ingredient, answer)
    story("OnAskToResetOrAddIngredientAnswered", preparation, ingredient, answer)
    if answer == "add" then
        AddIngredient(preparation, ingredient)
        RemoveFromBag(string.sub(ingredient, string.len("pot_") + 1))
        SetCondition("in_" .. ingredient)
        -- The boiled water has left the flask: a flask filled or given back again is cold.
        if ingredient == "pot_water" then
            UnsetCondition("water_boiled")
        end
        if CheckCookingFinished(preparation) then
            EmptyTeapot(preparation, false)
            SetCondition("tea_brewed")
            TakeTold("warm_tea", "NOTE_TEA")
            -- The kitchen's things for the tea have done their part (3D/isle/Warp_0103.lua).
            if ShowTeaThings then
                ShowTeaThings()
            end
        elseif not CheckCookingValidity(preparation) then
            EmptyTeapot(preparation, true)
            DrawText("NAR_SPOILED", "nar_spoiled.ogg")
        else
            -- Each thing put in is told while the tea is not yet brewed: the fennel and the honey
            -- briefly, the water, boiled in the kettle first, as long as its longer words take.
            if ingredient == "pot_water" then
                Notify("NOTE_POT_WATER")
            else
                Notify(ingredient == "pot_herb" and "NOTE_POT_HERB" or "NOTE_POT_HONEY", "GUI/NotifyBrief.lua")
            end
        end
    elseif answer == "reset" then
        EmptyTeapot(preparation, true)
    end
end

-- A button of a zoomed document page: every page's "button3" closes the document
-- (DocumentsBrowser/Documents/ZoomPage.lua); the tide table's circled high tide tells it once,
-- as it is noted.
function OnShowedDocumentButtonValidated(page, button)
    story("OnShowedDocumentButtonValidated", page, button)
    if button == "button3" then
        HideDocument()
    elseif page == "tide_table_zoomed_1" and not tide_noted then
        Notify("NOTE_TIDE")
        SetCondition("tide_noted")
    end
end

function Unload()
    story("Unload")
end
