// How long the voices and the strips' narrations last: the lines and pages close when their
// sounds end, so each lasts as long as its text takes to read.
#include "SampleData.h"

#include "screens/BD.h"

#include <algorithm>

namespace {

const double kShortSpeechSeconds = 0.4;
const double kLeastVoiceSeconds = 2.0;
const double kLeastNarrationSeconds = 3.0;

// The line heard over the closing strip, which ends the game when it closes: it lasts until the
// strip's page has faded in, been narrated and faded out (half a second each way), with a margin.
const char* const kClosingLine = "NAR_END";
const char* const kClosingPage = "end_0";
const double kClosingMarginSeconds = 2.0;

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
    const double seconds = speech(output, key, kLeastVoiceSeconds);
    if (key == kClosingLine && seconds >= 0)
        return std::max(seconds, narrationSeconds(output, kClosingPage) + kClosingMarginSeconds);
    return seconds;
}

// A page fades in over the start of its narration, its caption readable whole only once the
// page is: the narration lasts the fade, then the caption's reading time.
double narrationSeconds(const SampleOutput& output, const std::string& page)
{
    const double seconds = speech(output, page, kLeastNarrationSeconds);
    if (seconds < 0 || output.shortSpeech)
        return seconds;
    return seconds + BD::kFadeMilliseconds / 1000.0;
}

double silenceSeconds(const SampleOutput& output)
{
    return output.shortSpeech ? kShortSpeechSeconds : 5.0;
}
