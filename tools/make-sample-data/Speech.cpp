// How long the voices and the strips' narrations last: the lines and pages close when their
// sounds end, so each lasts as long as its text takes to read.
#include "SampleData.h"

#include "screens/BD.h"

#include <algorithm>

namespace {

const double kShortSpeechSeconds = 0.4;
const double kLeastVoiceSeconds = 2.0;
const double kLeastNarrationSeconds = 3.0;

// The line heard over the closing strip, which ends the game when it closes: the strip's page
// outlasts it, so that the boards close over the page, with its caption, as the line goes.
// The margin covers the boards' closing (a quarter of a second) with room to spare.
const char* const kClosingLine = "NAR_END";
const char* const kClosingPage = "end_0";
const double kClosingMarginSeconds = 1.5;

double speech(const SampleOutput& output, const std::string& key, double least)
{
    const double reading = readingSeconds(key);
    if (reading < 0)
        return -1.0;
    return output.shortSpeech ? kShortSpeechSeconds : std::max(least, reading);
}

} // namespace

double voiceSeconds(const SampleOutput& output, const std::string& key)
{
    return speech(output, key, kLeastVoiceSeconds);
}

// A page fades in over the start of its narration, its caption readable whole only once the
// page is: the narration lasts the fade, then the caption's reading time. The closing page
// lasts at least the closing line and the margin.
double narrationSeconds(const SampleOutput& output, const std::string& page)
{
    double seconds = speech(output, page, kLeastNarrationSeconds);
    if (seconds < 0)
        return seconds;
    if (!output.shortSpeech)
        seconds += BD::kFadeMilliseconds / 1000.0;
    if (page == kClosingPage)
        seconds = std::max(seconds, voiceSeconds(output, kClosingLine) + kClosingMarginSeconds);
    return seconds;
}

double silenceSeconds(const SampleOutput& output)
{
    return output.shortSpeech ? kShortSpeechSeconds : 5.0;
}
