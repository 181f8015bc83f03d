// How long the voices and the strips' narrations last: the lines and pages close when their
// sounds end, so each lasts as long as its text takes to read once it can be read: a line's box
// slides up first, a page fades in, and the frames that start them (a room entered, a page
// loaded) take a moment more.
#include "SampleData.h"

#include "screens/BD.h"

#include <algorithm>

namespace {

const double kShortSpeechSeconds = 0.4;
const double kLeastVoiceSeconds = 2.0;
const double kLeastNarrationSeconds = 3.0;
// The dialog box's slide up (dialogAnimationUp of GUI/dialog.lua), before its text reads whole.
const double kBoxUpSeconds = 0.2;
// The frames that put a line or a page up.
const double kStartSeconds = 0.2;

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
    if (seconds < 0 || output.shortSpeech)
        return seconds;
    return seconds + kBoxUpSeconds + kStartSeconds;
}

// A page fades in over the start of its narration, its caption readable whole only once the
// page is: the narration lasts the fade, then the caption's reading time.
double narrationSeconds(const SampleOutput& output, const std::string& page)
{
    double seconds = speech(output, page, kLeastNarrationSeconds);
    if (seconds < 0)
        return seconds;
    if (!output.shortSpeech)
        seconds += BD::kFadeMilliseconds / 1000.0 + kStartSeconds;
    return seconds;
}

double silenceSeconds(const SampleOutput& output)
{
    return output.shortSpeech ? kShortSpeechSeconds : 5.0;
}
