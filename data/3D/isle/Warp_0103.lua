-- The kitchen: Odo the cook plays dice for his tea recipe; water from the pump, boiled in the
-- kettle once the stove is lit, the teapot for the brew. The chart room ahead, the walled garden on the right.
dofile("Scripts/Story.lua")

-- Whether Odo is talking to the visitor (see his click).
local talking = false

-- Odo lifts his ladle while he says a line (the last frame of his animation) and lowers it when
-- he is done (the first).
function OdoLifts()
    AnimationSetToEnd("odo", true)
end

function OdoDone()
    AnimationSetToStart("odo", true)
end

-- Odo's recipe goes into the recipe book once he has said it is yours: the book shows it after
-- his line, never under his speech box.
function OdoGivesRecipe()
    OdoDone()
    SetRecipiesPage(1, "r_tea")
    Notify("NOTE_RECIPE_BOOK")
end

-- Odo's dice come out once he has said his line; for the game that gives the recipe, a notice
-- above them tells that the cross gives the game up, which counts as lost.
function BringOutDice()
    talking = false
    OdoDone()
    if not recipe_given then
        Notify("NOTE_DICE", "GUI/NotifyHowTo.lua")
    end
    ShowPuzzle(4)
end

-- Once the recipe is given, Odo asks whether the player wants another game, which may be refused.
function AskOdo()
    OdoDone()
    PushAnswer("ANS_DICE")
    PushAnswer("ANS_NO_DICE")
end

-- The stove is lit, for good: its fire, then its kettle steaming.
function LightStove()
    SetCondition("stove_lit")
    Wait(500)
    StartAnimation("stov", 2, true)
end

-- The pump, the stove and the teapot are for the tea: once it is brewed (none can be brewed again,
-- the fennel and the honey being found once) they have nothing more to give, and answer no click
-- and carry no marker, the stove still lit, its kettle steaming (the animation's last frame); a
-- click that reaches one of them then (the second of a double click) says nothing.
-- Inventory/ToolBox.lua shows them again as the tea is brewed.
function ShowTeaThings()
    local wanted = not tea_brewed
    if stove_lit then
        AnimationSetToEnd("stov", wanted)
    else
        AnimationSetToStart("stov", wanted)
    end
    Mark("stov", wanted)
    for _, name in ipairs({"pot", "pump"}) do
        PutObject(name, wanted)
        Mark(name, wanted)
    end
end

Room("kitchen", {
    exits = {"isle/Warp_0104.wp", "isle/Warp_0102.wp"},

    enter = function()
        talking = false
        OdoDone()
        -- A visitor gone before Odo's last line ended finds his recipe in the book all the same.
        if recipe_given then
            SetRecipiesPage(1, "r_tea")
        end
        Mark("odo", true)
        ShowTeaThings()
        -- The ingredients the teapot expects are not saved: they are given at every entry. In
        -- the pot an ingredient is named "pot_" and the name it is carried under, which gives
        -- it its name in the teapot's question (Inventory/ToolBox.lua).
        ResetIngredientsToTest()
        PushIngredientToTest("pot_herb")
        PushIngredientToTest("pot_honey")
        PushIngredientToTest("pot_water")
    end,

    hit = {
        -- Odo offers his recipe for a game until a game has given it; then he asks whether the
        -- player wants another, saying where his recipe is kept until the tea is brewed. A click
        -- on Odo while he talks (from the click to the dice his line brings out or to the answer
        -- chosen, within one visit) starts no second talk: the dice would be brought out again.
        odo = function()
            if talking then
                return
            end
            talking = true
            OdoLifts()
            if tea_brewed then
                DrawText("ODO_AGAIN_FUN", "odo_again_fun.ogg", 8)
            elseif recipe_given then
                DrawText("ODO_AGAIN", "odo_again.ogg", 8)
            else
                DrawText("ODO_HELLO", "odo_hello.ogg", 8)
            end
        end,
        -- One flask is enough, carried or poured into the teapot: a bag filled with flasks would
        -- keep nothing the story gives later.
        pump = function()
            if tea_brewed then
                return
            end
            PlaySound("Sounds/SFX/Pump.wav", 1)
            if TestObjectLimit("water", 1) or in_pot_water then
                Notify("NOTE_WATER")
            else
                TakeTold("water")
            end
        end,
        -- The stove is lit by a click; the flask of water given to it is boiled in its kettle,
        -- the stove lit for it when cold, and stays in hand for the teapot.
        stov = function()
            if tea_brewed then
                return
            elseif Selected("water") then
                if not stove_lit then
                    LightStove()
                end
                SetCondition("water_boiled")
                PlaySound("Sounds/SFX/Kettle.ogg", 1)
                Notify("NOTE_BOILED")
                return
            end
            if not stove_lit then
                LightStove()
                PlaySound("Sounds/SFX/Kettle.ogg", 1)
            end
            Notify("NOTE_STOVE")
        end,
        -- Odo's tea is his own: the teapot waits until he has given his recipe, then until the
        -- stove is lit, and takes the flask's water once the kettle has boiled it.
        pot = function()
            if tea_brewed then
                return
            elseif not recipe_given then
                DrawText("NAR_TEAPOT", "nar_teapot.ogg")
                return
            elseif not stove_lit then
                Notify("NOTE_POT_COLD")
                return
            elseif Selected("water") and not water_boiled then
                Notify("NOTE_POT_UNBOILED")
                return
            end
            for _, ingredient in ipairs({"herb", "honey", "water"}) do
                if Selected(ingredient) then
                    AskToResetOrAddIngredient("tea", "pot_" .. ingredient)
                    return
                end
            end
            AskToResetOrAddIngredient("tea")
        end,
    },

    dialogFinished = {
        ODO_HELLO = BringOutDice,
        ODO_AGAIN = AskOdo,
        ODO_AGAIN_FUN = AskOdo,
        ODO_WIN = OdoGivesRecipe,
        ODO_LOSE = OdoGivesRecipe,
    },
})

-- Odo's answers: another game, or none.
function OnAnswered(answer)
    story("OnAnswered", answer)
    if answer == "ANS_DICE" then
        BringOutDice()
    elseif answer == "ANS_NO_DICE" then
        talking = false
    end
end

-- The game that gives the recipe ends with Odo's line on it; a game played again for fun ends
-- with the dice's own last line, no loss told and no recipe given again.
function OnDicesPuzzleAnswered(won)
    story("OnDicesPuzzleAnswered", won)
    if recipe_given then
        return
    end
    OdoLifts()
    if won then
        DrawText("ODO_WIN", "odo_win.ogg", 8)
    else
        DrawText("ODO_LOSE", "odo_lose.ogg", 8)
    end
    SetCondition("recipe_given")
end
