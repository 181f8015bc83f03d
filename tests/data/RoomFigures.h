#pragma once
// The colours of the things the sample's rooms show, for checking that a picture elsewhere (a
// speaker's portrait, a book's sketch) shows the same thing as the room.
#include <map>
#include <string>
#include <tuple>

class KaImage;

namespace sample {

using Colour = std::tuple<int, int, int>;

// Colours alike but for what the scenes' lossy pictures shift them by.
bool nearColour(const Colour& a, const Colour& b);

// Adds how many opaque pixels of each colour an RGBA picture holds.
void countColours(const KaImage& picture, std::map<Colour, int>& counts);

// The colours of a room's thing as the room first shows it: every opaque pixel of its first
// frame's pictures. A scene that cannot be read, or that does not draw the thing, is a failure.
std::map<Colour, int> figureColours(const std::string& scenePath, const std::string& thing);

} // namespace sample
