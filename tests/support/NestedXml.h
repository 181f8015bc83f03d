#pragma once
#include <string>

namespace test {

// inner inside depth elements, each opened by open (a start tag "<name ...>") and closed by
// "</name>": the shape of a file nested too deep for a recursive reader.
inline std::string nestedXml(unsigned depth, const std::string& open, const std::string& inner = "")
{
    const std::string name = open.substr(1, open.find_first_of(" />") - 1);
    std::string text;
    text.reserve((open.size() + name.size() + 3) * depth + inner.size());
    for (unsigned i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (unsigned i = 0; i < depth; ++i)
        text += "</" + name + ">";
    return text;
}

} // namespace test
