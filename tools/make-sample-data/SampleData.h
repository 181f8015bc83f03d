#pragma once
// The sample game's generated files. Each area of the data (fonts, texts, the cursor, a
// screen's pictures...) is one source file with one function that writes its files through a
// SampleOutput, and one line in the table of Areas.cpp. Outputs are deterministic: running the
// generator twice gives the same pictures, sounds and texts.
#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;

// A picture built in memory: 8-bit RGB or RGBA rows, top row first.
struct SamplePicture {
    SamplePicture(int width, int height, bool alpha);

    // Sets one pixel (a no-op outside the picture); alpha is ignored by an RGB picture.
    void set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
    void fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

    int width;
    int height;
    bool alpha;
    std::vector<uint8_t> pixels;
};

// Where the files go: a folder standing for data/.
class SampleOutput {
public:
    explicit SampleOutput(std::string root) : m_root(std::move(root)) {}

    // The full path of a file of the data folder, its folders created.
    std::string prepare(const std::string& relative);
    // Writes bytes to a file of the data folder; false (with a message) on failure.
    bool writeFile(const std::string& relative, const std::string& bytes);
    // Writes the picture as an 8-bit PNG (colour type 2 or 6) without time or text chunks.
    bool writePng(const std::string& relative, const SamplePicture& picture);

    // Voices and strip narrations a fraction of a second long, whatever their texts: for a copy of
    // the data that the tests play through quickly.
    bool shortSpeech = false;

private:
    std::string m_root;
};

// The seconds a player takes to read the text of that key of the text tables, in the longer of
// its English and French, by the game's own rule (readingMicroseconds) on the text the tables
// give the game; -1 when the tables have no such key.
double readingSeconds(const std::string& key);

// How long the voice of the spoken line of that key lasts, and the narration of a strip's page
// (named as its caption's key): as long as reading the text takes, a line at least 2 s and a page
// 3 s; the closing strip outlasts the story's closing line heard over it. A fraction of a
// second when the output asks for short speech. -1 for a key the text tables lack.
double voiceSeconds(const SampleOutput& output, const std::string& key);
double narrationSeconds(const SampleOutput& output, const std::string& page);
// How long the silence lasts that a line without a voice is heard through: 5 s, as its file's
// name says, or the fraction of a second of short speech.
double silenceSeconds(const SampleOutput& output);

// One area of the data and the function that writes it.
struct SampleArea {
    const char* name;
    bool (*write)(SampleOutput& output);
};

// Every area, in the order they are written.
const std::vector<SampleArea>& sampleAreas();

// The Latin-1 bytes of a UTF-8 text (Latin-1 is the code of the sample's fonts); false when it
// holds a character Latin-1 lacks.
bool toLatin1(const char* utf8, std::string& latin1);
// Writes the elements, whose texts are Latin-1, at the top level of an XML file that declares
// ISO-8859-1: without it the reader would take the accented bytes for UTF-8.
bool writeLatin1Xml(SampleOutput& output, const std::string& relative, const std::vector<TiXmlElement>& elements);

// The areas, one per source file.
bool writeFonts(SampleOutput& output);
bool writeTexts(SampleOutput& output);
bool writeCursor(SampleOutput& output);
bool writeMenus(SampleOutput& output);
bool writeDialogs(SampleOutput& output);
bool writeStrips(SampleOutput& output);
bool writeScenes(SampleOutput& output);
bool writeInGame(SampleOutput& output);
bool writeLoadMenu(SampleOutput& output);
bool writeBooks(SampleOutput& output);
bool writeItemTexts(SampleOutput& output);
bool writeGuiWords(SampleOutput& output);
bool writeInventory(SampleOutput& output);
bool writePuzzlesTwo(SampleOutput& output);
bool writePuzzles(SampleOutput& output);
bool writePuzzlesThree(SampleOutput& output);
