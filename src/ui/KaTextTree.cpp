/*
 * Writes each node of a text tree to a stream and reads it back. Each node writes its own fields,
 * then a child count, then its children. Line nodes write a type code before each word, and
 * KaWordNode::create turns that code back into a node. Each deserialize returns 0 on failure and
 * otherwise a nonzero size. Children already read stay attached when a later one fails.
 */
#include "ui/KaTextTree.h"

#include "foundation/KaLog.h"
#include "foundation/KaStream.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

unsigned writeByte(KaStream& stream, unsigned char value)
{
    return stream.write(&value, 1);
}

bool readByte(KaStream& stream, unsigned char& value)
{
    return stream.read(&value, 1) == 1;
}

unsigned writeNumber(KaStream& stream, int32_t value)
{
    return stream << value;
}

// A number read whole: four bytes in raw mode, at least one digit in text mode.
template <class Number>
bool readNumber(KaStream& stream, Number& value)
{
    // In raw mode a number counts as read only when all four of its bytes came.
    const unsigned read = stream >> value;
    return stream.isTextMode() ? read != 0 : read == 4;
}

unsigned writeString(KaStream& stream, const KaString& text)
{
    const unsigned written = stream << uint32_t(text.size());
    return written + stream.write(text.c_str(), text.size());
}

// Reads a length, then that many bytes, in blocks: a length the data does not hold
// allocates no more than the bytes actually there.
bool readString(KaStream& stream, KaString& text)
{
    uint32_t length = 0;
    if (!readNumber(stream, length))
        return false;
    std::string bytes;
    char block[4096];
    // A claimed length of one billion with only 100 bytes present reads those 100 bytes. The short
    // block then ends the read with failure.
    while (bytes.size() < length) {
        const unsigned want = unsigned(std::min<size_t>(sizeof block, length - bytes.size()));
        const unsigned got = stream.read(block, want);
        bytes.append(block, got);
        if (got != want)
            return false;
    }
    text = KaString(bytes.data(), unsigned(bytes.size()));
    return true;
}

// Reads a child count and then children until the count or a failure; false on failure.
template <class Node>
bool readChildren(KaStream& stream, std::vector<std::unique_ptr<Node>>& children)
{
    int32_t count = 0;
    if (!readNumber(stream, count) || count < 0)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        // The child is kept even when its own read fails. This leaves the partial data in the
        // tree, as the nodes' contract says.
        std::unique_ptr<Node> child(new Node);
        const bool read = child->deserialize(stream) != 0;
        children.push_back(std::move(child));
        if (!read)
            return false;
    }
    return true;
}

} // namespace

KaWordNode* KaWordNode::create(uint32_t type)
{
    switch (type) {
    case ColorType: return new KaColorNode;
    case EndColorType: return new KaEndColorNode;
    case FontType: return new KaFontNode;
    case EndFontType: return new KaEndFontNode;
    case RefType: return new KaRefNode;
    case EndRefType: return new KaEndRefNode;
    case StringType: return new KaStringNode;
    default: return nullptr;
    }
}

unsigned KaWordNode::serialize(KaStream& stream)
{
    return writeNumber(stream, type()) + serializeData(stream);
}

unsigned KaColorNode::serializeData(KaStream& stream)
{
    return writeByte(stream, color) + writeByte(stream, backgroundColor);
}

unsigned KaColorNode::deserialize(KaStream& stream)
{
    // A colour node always holds two bytes, so success reports 2.
    return readByte(stream, color) && readByte(stream, backgroundColor) ? 2 : 0;
}

unsigned KaTextWordNode::serializeData(KaStream& stream)
{
    return writeString(stream, text);
}

unsigned KaTextWordNode::deserialize(KaStream& stream)
{
    // An empty string still reports 4, its length field, so it is never mistaken for a failure.
    return readString(stream, text) ? 4 + text.size() : 0;
}

unsigned KaLineNode::serialize(KaStream& stream)
{
    unsigned written = writeNumber(stream, width) + writeNumber(stream, height) + writeNumber(stream, xOffset)
                       + writeNumber(stream, gapExtra) + writeNumber(stream, gapRemainder)
                       + writeNumber(stream, int32_t(words.size()));
    for (const auto& word : words)
        written += word->serialize(stream);
    return written;
}

unsigned KaLineNode::deserialize(KaStream& stream)
{
    const unsigned start = stream.tell();
    int32_t count = 0;
    if (!readNumber(stream, width) || !readNumber(stream, height) || !readNumber(stream, xOffset)
        || !readNumber(stream, gapExtra) || !readNumber(stream, gapRemainder) || !readNumber(stream, count)
        || count < 0)
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        // A negative code becomes a large unsigned value, and create rejects it like any code
        // above 6.
        int32_t type = -1;
        if (!readNumber(stream, type))
            return 0;
        std::unique_ptr<KaWordNode> word(KaWordNode::create(uint32_t(type)));
        if (!word) {
            logMessage("[KaLineNode::deserialize] Unknown word type %d.\n", int(type));
            return 0;
        }
        // Nodes without data read 0 bytes and are whole.
        const bool hasData = type == KaWordNode::ColorType || type == KaWordNode::FontType || type == KaWordNode::RefType || type == KaWordNode::StringType;
        // End nodes always return 0. Only nodes that carry data can fail here.
        const bool read = word->deserialize(stream) != 0 || !hasData;
        if (!read)
            return 0;
        words.push_back(std::move(word));
    }
    // The size reported is the span of the stream consumed, which is nonzero after the six header
    // fields.
    return stream.tell() - start;
}

unsigned KaParagraphNode::serialize(KaStream& stream)
{
    unsigned written = writeByte(stream, color) + writeByte(stream, backgroundColor) + writeString(stream, fontPath)
                       + writeNumber(stream, hAlign) + writeNumber(stream, int32_t(lines.size()));
    for (const auto& line : lines)
        written += line->serialize(stream);
    return written;
}

unsigned KaParagraphNode::deserialize(KaStream& stream)
{
    const unsigned start = stream.tell();
    // The fields are read in exactly the order serialize writes them. Any change to one side must
    // be made to the other.
    if (!readByte(stream, color) || !readByte(stream, backgroundColor) || !readString(stream, fontPath)
        || !readNumber(stream, hAlign) || !readChildren(stream, lines))
        return 0;
    return stream.tell() - start;
}

unsigned KaTextNode::serialize(KaStream& stream)
{
    unsigned written = writeByte(stream, color) + writeByte(stream, backgroundColor) + writeString(stream, fontPath)
                       + writeNumber(stream, vAlign) + writeNumber(stream, hAlign) + writeNumber(stream, textHeight)
                       + writeNumber(stream, yOffset) + writeNumber(stream, int32_t(paragraphs.size()));
    for (const auto& paragraph : paragraphs)
        written += paragraph->serialize(stream);
    return written;
}

unsigned KaTextNode::deserialize(KaStream& stream)
{
    const unsigned start = stream.tell();
    // The root also reads textHeight and yOffset, which the printer and sprite use for placement
    // and extent.
    if (!readByte(stream, color) || !readByte(stream, backgroundColor) || !readString(stream, fontPath)
        || !readNumber(stream, vAlign) || !readNumber(stream, hAlign) || !readNumber(stream, textHeight)
        || !readNumber(stream, yOffset) || !readChildren(stream, paragraphs)) {
        logMessage("[KaTextNode::deserialize] Text tree cut short or damaged.\n");
        return 0;
    }
    return stream.tell() - start;
}
