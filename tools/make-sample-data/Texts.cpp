#include "SampleData.h"

#include <tinyxml.h>

#include <string>

namespace {

// How a text is shown, which decides the markup it starts with.
enum class Shown {
    Line,     // spoken lines, answers and notices: XML markup of a text layout
    Title,    // centred white titles (save slots): XML markup of a text layout
    Plain,    // appended by the code to a text that already carries markup
    Caption,  // comic-strip captions: tag markup of a text sprite
};

struct Text {
    const char* key;
    Shown shown;
    const char* text;
};

// The English text table. The texts hold no '&' and no '<': the markup is added here and
// escaped when the file is written.
const Text kEnglish[] = {
    // Save slots.
    {"Save0", Shown::Title, "Slot 0"},
    {"Save1", Shown::Title, "Slot 1"},
    {"Save2", Shown::Title, "Slot 2"},
    {"Save3", Shown::Title, "Slot 3"},
    {"Save4", Shown::Title, "Slot 4"},
    {"Save5", Shown::Title, "Slot 5"},
    {"Save6", Shown::Title, "Slot 6"},
    {"Save7", Shown::Title, "Slot 7"},
    {"Save8", Shown::Title, "Slot 8"},
    {"Save9", Shown::Title, "Slot 9"},
    {"Save10", Shown::Title, "Slot 10"},
    // Cooking box: the code appends names to Contains and Begining, then Ending.
    {"CookingContains", Shown::Line, "The teapot holds:"},
    {"CookingContainsNothing", Shown::Line, "The teapot is empty."},
    {"CookingReset", Shown::Line, "Empty the teapot?"},
    {"CookingAskAddBegining", Shown::Line, "Put the"},
    {"CookingAskAddEnding", Shown::Plain, "into the teapot?"},
    // Comic strips.
    {"intro_0", Shown::Caption, "The last ferry of the day brings you to Kerrow Holm."},
    {"intro_1", Shown::Caption, "The captain's log: boathouse padlock 4271."},
    {"dawn_0", Shown::Caption, "Dawn over Kerrow Holm."},
    {"dawn_1", Shown::Caption, "The lantern turns once more."},
    // Puzzle lines.
    {"Ys2741", Shown::Line, "Choose a weight before you place it."},
    {"Ys2739", Shown::Line, "The rings must line up first."},
    {"Ys1103", Shown::Line, "Twelve years, and the sky is set."},
    {"Ob3328", Shown::Line, "Five dice. Match my sum, then match my dice."},
    {"Ob3329", Shown::Line, "That is not the sum I showed you."},
    {"Ob3330", Shown::Line, "Right sum, but every die is wrong."},
    {"Ob3331", Shown::Line, "No tries left. The dice are mine."},
    {"Ob3332", Shown::Line, "Right sum. Four dice are still wrong."},
    {"Ob3333", Shown::Line, "Right sum. Three dice are wrong."},
    {"Ob3334", Shown::Line, "Right sum. Only two dice are wrong."},
    {"Ob3337", Shown::Line, "All five! You win."},
    // The visitor's inner voice.
    {"NAR_LOCKED", Shown::Line, "The boathouse gate is locked. Four little wheels on the padlock."},
    {"NAR_HIVE", Shown::Line, "The bees want something in trade. Two shells, perhaps."},
    {"NAR_SPOILED", Shown::Line, "That is not how Odo makes it. The brew is spoiled."},
    {"NAR_COLD", Shown::Line, "The wind up here cuts to the bone. Something warm would help."},
    {"NAR_HATCH", Shown::Line, "The hatch above is shut fast. The column must hold the catch."},
    {"NAR_CLOCK", Shown::Line, "The orrery, the sky dial and the floor star must agree first."},
    // Pim, the ferryman.
    {"PIM_HELLO", Shown::Line, "Evening. Last ferry leaves at dusk."},
    {"PIM_ASK", Shown::Line, "You came about the lantern, then? Ask away."},
    {"PIM_THANKS", Shown::Line, "Your ticket, good. I will wait for you at the jetty."},
    {"PIM_LIGHT", Shown::Line, "The lamp needs oil. Ines kept a can in the sea chest."},
    {"PIM_RADIO", Shown::Line, "Ines talks on channel one-two. Try the radio."},
    // Ines, the astronomer, over the radio.
    {"INES_NOTE", Shown::Line, "Ines here. The tide table is on its way. Mind the hatch."},
    // Odo, the cook.
    {"ODO_HELLO", Shown::Line, "Fancy a game of dice? Win and I will share my tea recipe."},
    {"ODO_WIN", Shown::Line, "Well played. The recipe is yours."},
    {"ODO_LOSE", Shown::Line, "Better luck next time. Take the recipe anyway."},
    // Answers to Pim.
    {"ANS_LIGHT", Shown::Line, "How do I light the lantern?"},
    {"ANS_RADIO", Shown::Line, "Where is Ines?"},
    // Notices.
    {"NOTE_BELL", Shown::Line, "The bell rings out over the water."},
    {"NOTE_STATIC", Shown::Line, "Only static on that channel."},
    {"NOTE_ONE_SHELL", Shown::Line, "One shell. The hive may want another."},
    {"NOTE_TEA", Shown::Line, "A warm tea, ready to drink."},
    {"NOTE_SAVED", Shown::Line, "The log book is signed: game saved."},
    {"NOTE_COATS", Shown::Line, "Three coats to choose from."},
    {"NOTE_CLOCK", Shown::Line, "The tide clock turns again."},
    {"NOTE_TIDE", Shown::Line, "High tide at nine."},
    {"NOTE_CODE", Shown::Line, "The code is noted in the diary."},
    {"NOTE_RECIPE", Shown::Line, "A recipe worth keeping."},
    {"NOTE_OIL", Shown::Line, "The oil is wanted somewhere else."},
    {"NOTE_CHART", Shown::Line, "A star chart and a piece of map."},
};

const char* const kFont = "Common/Fonts/Arial_r_16.tef";

std::string marked(const Text& text)
{
    switch (text.shown) {
    case Shown::Line:
        return std::string("<section style=\"left\"/><color r=\"20\" g=\"20\" b=\"40\"/><font file=\"") + kFont
               + "\"/>" + text.text;
    case Shown::Title:
        return std::string("<section style=\"center\"/><color r=\"255\" g=\"255\" b=\"255\"/><font file=\"")
               + kFont + "\"/>" + text.text;
    case Shown::Caption:
        return std::string("<t color=2 hAlign=center>") + text.text + "</t>";
    case Shown::Plain:
        break;
    }
    return text.text;
}

} // namespace

bool writeTexts(SampleOutput& output)
{
    TiXmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "", ""));
    TiXmlElement texts("texts");
    for (const Text& text : kEnglish) {
        TiXmlElement value("value");
        value.SetAttribute("name", text.key);
        value.SetAttribute("value", marked(text).c_str());
        texts.InsertEndChild(value);
    }
    document.InsertEndChild(texts);
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    document.Accept(&printer);
    return output.writeFile("Texts/en.xml", printer.Str());
}
