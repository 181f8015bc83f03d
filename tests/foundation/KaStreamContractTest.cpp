// The behaviour every KaStream shares, run against each kind of stream.
#include "support/StreamContract.h"

#include "foundation/KaString.h"

#include <cmath>
#include <cstring>
#include <vector>

using test::KaStreamContract;
using test::StreamKind;

namespace {

// Builds a byte string from int values, each narrowed to char, so that values such as 0xFE can be
// listed in a braced list without narrowing errors.
std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// The next byte the stream would deliver, or "" at its end.
std::string nextByte(KaStream& stream)
{
    // The byte is consumed, so each call moves the stream on by one unless the stream is already
    // at its end.
    char c;
    return stream.read(&c, 1) == 1 ? std::string(1, c) : std::string();
}

} // namespace

// In binary mode each writer stores the value's fixed width and returns the number of bytes
// written. A C string is written without its terminator, and a null pointer writes nothing. put()
// returns the stream, so calls can be chained.
TEST_P(KaStreamContract, BinaryWritersStoreLittleEndianBytes)
{
    if (!GetParam().openForWriting)
        GTEST_SKIP() << "read-only stream";
    std::unique_ptr<KaStream> stream = GetParam().openForWriting();
    stream->setTextMode(false);
    EXPECT_EQ(*stream << int32_t(-2), 4u);
    EXPECT_EQ(*stream << uint32_t(0x01020304), 4u);
    EXPECT_EQ(*stream << 1.5, 8u);
    EXPECT_EQ(*stream << 'z', 1u);
    EXPECT_EQ(*stream << "hi", 2u);
    EXPECT_EQ(*stream << static_cast<const char*>(nullptr), 0u);
    stream->put(int32_t(1)).put('!');
    // Worked bytes: -2 is 0xFFFFFFFE, stored low byte first as FE FF FF FF. 0x01020304 is stored
    // as 04 03 02 01. The double 1.5 is 0x3FF8000000000000, which gives six zero bytes and then F8
    // 3F. After those come 'z', "hi", int 1 as 01 00 00 00, and '!'.
    EXPECT_EQ(GetParam().writtenBytes(*stream),
              bytes({0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01,
                     0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 'z', 'h', 'i', 1, 0, 0, 0, '!'}));
}

// In text mode numbers go out as decimal with nothing between them. That is why -7 followed by 42
// reads "-742", and why the test puts '|' between values itself. Each writer returns the number of
// characters written. Doubles get six decimals; integers are written exactly, INT32_MIN included.
TEST_P(KaStreamContract, TextWritersProduceDecimalTextWithoutSeparators)
{
    if (!GetParam().openForWriting)
        GTEST_SKIP() << "read-only stream";
    std::unique_ptr<KaStream> stream = GetParam().openForWriting();
    stream->setTextMode(true);
    EXPECT_EQ(*stream << int32_t(-7), 2u);
    EXPECT_EQ(*stream << int32_t(42), 2u);
    stream->put('|');
    *stream << 3.5;
    stream->put('|');
    *stream << uint32_t(4000000000u);
    stream->put('|');
    *stream << -0.25;
    stream->put('|');
    *stream << 1e20; // whole, whatever the magnitude
    stream->put('|');
    *stream << int32_t(INT32_MIN);
    EXPECT_EQ(GetParam().writtenBytes(*stream),
              "-742|3.500000|4000000000|-0.250000|100000000000000000000.000000|-2147483648");
}

TEST_P(KaStreamContract, BinaryReadersRoundTripAndLeaveTargetsAloneAtTheEnd)
{
    // The input holds, in order: int32 -2, uint32 0x01020304, uint16 0x1234 (bytes 34 12), a
    // float, a double, the byte 'x' and two leftover bytes.
    std::string data = bytes({0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x34, 0x12});
    const float f = -1.25f;
    const double d = 1e-300;
    unsigned char raw[8];
    std::memcpy(raw, &f, 4); // this machine is little-endian, as the format is
    data.append(reinterpret_cast<char*>(raw), 4);
    std::memcpy(raw, &d, 8);
    data.append(reinterpret_cast<char*>(raw), 8);
    data += "x";
    data += bytes({0xAA, 0xBB}); // a truncated 32-bit value

    std::unique_ptr<KaStream> stream = GetParam().openForReading(data);
    stream->setTextMode(false);
    int32_t i = 0;
    uint32_t u = 0;
    uint16_t s = 0;
    float fl = 0;
    double db = 0;
    char c = 0;
    EXPECT_EQ(*stream >> i, 4u);
    EXPECT_EQ(*stream >> u, 4u);
    EXPECT_EQ(*stream >> s, 2u);
    EXPECT_EQ(*stream >> fl, 4u);
    EXPECT_EQ(*stream >> db, 8u);
    stream->get(c);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(u, 0x01020304u);
    EXPECT_EQ(s, 0x1234);
    EXPECT_EQ(fl, f);
    EXPECT_EQ(db, d);
    EXPECT_EQ(c, 'x');

    // A read that finds fewer bytes than the value needs still reports the bytes it consumed (2
    // here), but it leaves the target as it was. It also moves the stream to its end, which is why
    // eof() is true and the next read returns 0.
    uint32_t untouched = 77;
    EXPECT_EQ(*stream >> untouched, 2u);
    EXPECT_EQ(untouched, 77u); // half a value is not stored
    EXPECT_TRUE(stream->eof());
    EXPECT_EQ(*stream >> c, 0u);
    EXPECT_EQ(c, 'x');
}

// Writes "-123456;4294967295;2.500000" in text mode, then reads it back through a second stream.
// Each ';' is taken by a single-char get(). Reading the double must consume the whole tail, which
// leaves the reader at eof.
TEST_P(KaStreamContract, TextRoundTripOfEveryNumberKind)
{
    if (!GetParam().openForWriting)
        GTEST_SKIP() << "read-only stream";
    std::unique_ptr<KaStream> out = GetParam().openForWriting();
    out->setTextMode(true);
    out->put(int32_t(-123456)).put(';').put(uint32_t(4294967295u)).put(';');
    *out << 2.5;
    std::unique_ptr<KaStream> in = GetParam().openForReading(GetParam().writtenBytes(*out));
    in->setTextMode(true);
    int32_t i = 0;
    uint32_t u = 0;
    double d = 0;
    char separator = 0;
    in->get(i).get(separator).get(u).get(separator).get(d);
    EXPECT_EQ(i, -123456);
    EXPECT_EQ(u, 4294967295u);
    EXPECT_EQ(d, 2.5);
    EXPECT_TRUE(in->eof());
}

// Which scanner a case runs and what it must give back.
enum class Scanner { Unsigned, UnsignedShort, Int, Float, Double };

// One table row per scanner call. value is a double so that the results of all five scanners can
// be checked against it exactly.
struct ScanCase {
    const char* input;
    Scanner scanner;
    double value;
    const char* next; // the byte the stream stands on afterwards, "" at the end
};

// Each row gets a fresh stream, and the scanners are called without any setTextMode call. Wrap
// examples: "2147483648" is 2^31, which reads back as INT32_MIN; "4294967296" is 2^32, which wraps
// to 0; "65537" taken modulo 65536 gives 1. In "--5" the first '-' is consumed as the sign and the
// scan stops at the second.
TEST_P(KaStreamContract, DecimalScannersStopAtTheFirstForeignByte)
{
    const ScanCase cases[] = {
        {"-12x", Scanner::Int, -12, "x"},
        {"x", Scanner::Int, 0, "x"},              // nothing consumed
        {"-", Scanner::Int, 0, ""},               // the lone sign is consumed
        {"--5", Scanner::Int, 0, "-"},            // one sign only
        {"2147483648", Scanner::Int, -2147483648.0, ""}, // wraps silently
        {"", Scanner::Int, 0, ""},
        {" 5", Scanner::Unsigned, 0, " "},        // blanks are not skipped
        {"4294967296", Scanner::Unsigned, 0, ""}, // wraps silently
        {"007;", Scanner::Unsigned, 7, ";"},
        {"-1", Scanner::Unsigned, 0, "-"},
        {"65537", Scanner::UnsignedShort, 1, ""}, // 16-bit wrap
        {"-3", Scanner::Float, -3, ""},
        {"2.5,", Scanner::Float, 2.5, ","},
        {"7", Scanner::Float, 7, ""},
        {".5", Scanner::Float, 0.5, ""},
        {"-5.25", Scanner::Double, -5.25, ""},
        {"3.", Scanner::Double, 3, ""},
        {"3.x", Scanner::Double, 3, "x"},
        {"1.5.5", Scanner::Double, 1.5, "."},
        {"12345678901", Scanner::Double, 12345678901.0, ""},
    };
    for (const ScanCase& c : cases) {
        std::unique_ptr<KaStream> stream = GetParam().openForReading(c.input);
        double got = 0;
        // Each result is widened to double. Every expected value in the table is exactly
        // representable, so EXPECT_EQ can compare without tolerance.
        switch (c.scanner) {
        case Scanner::Unsigned: got = stream->readUnsigned(); break;
        case Scanner::UnsignedShort: got = stream->readUnsignedShort(); break;
        case Scanner::Int: got = stream->readInt(); break;
        case Scanner::Float: got = stream->readFloat(); break;
        case Scanner::Double: got = stream->readDouble(); break;
        }
        EXPECT_EQ(got, c.value) << c.input;
        // nextByte both reads and consumes the byte, so it must be the last check on this stream.
        EXPECT_EQ(nextByte(*stream), c.next) << c.input;
    }
}

// The fraction of "0.1" is built up in float, so the result equals 0.1f widened to double rather
// than the double closest to 0.1.
TEST_P(KaStreamContract, FractionsAreSummedInSinglePrecision)
{
    std::unique_ptr<KaStream> stream = GetParam().openForReading("0.1");
    const double value = stream->readDouble();
    EXPECT_EQ(value, static_cast<double>(0.1f));
    EXPECT_NE(value, 0.1);
}

// A text-mode >> returns the number of bytes consumed and stores its result only when that count
// is nonzero. At "x" both the int read and the float read return 0 and leave their targets alone.
// get() then takes the 'x', which lets "12" be read.
TEST_P(KaStreamContract, TextReadersStoreOnlyWhenDigitsWereConsumed)
{
    std::unique_ptr<KaStream> stream = GetParam().openForReading("x12-");
    stream->setTextMode(true);
    int32_t i = 99;
    float f = 9.5f;
    EXPECT_EQ(*stream >> i, 0u);
    EXPECT_EQ(i, 99);
    EXPECT_EQ(*stream >> f, 0u);
    EXPECT_EQ(f, 9.5f);
    char c = 0;
    stream->get(c);
    EXPECT_EQ(c, 'x');
    EXPECT_EQ(*stream >> i, 2u);
    EXPECT_EQ(i, 12);
    EXPECT_EQ(*stream >> i, 1u); // the lone sign counts and stores 0
    EXPECT_EQ(i, 0);
}

// readToken skips leading separators, reads up to the next separator, and then also skips the
// separators after it. That is why the next get() sees 'c' and not ' '. The seek back by one puts
// the 'c' in front of the next token again.
TEST_P(KaStreamContract, ReadTokenSkipsSeparatorsOnBothSides)
{
    std::unique_ptr<KaStream> stream = GetParam().openForReading(",, ab, cd");
    EXPECT_STREQ(stream->readToken(" ,").c_str(), "ab");
    char c = 0;
    stream->get(c);
    EXPECT_EQ(c, 'c');
    stream->seek(stream->tell() - 1);
    EXPECT_STREQ(stream->readToken(" ,").c_str(), "cd");
    EXPECT_STREQ(stream->readToken(" ,").c_str(), "");

    std::unique_ptr<KaStream> blanks = GetParam().openForReading(" , ");
    EXPECT_EQ(blanks->readToken(" ,").size(), 0u);
    EXPECT_TRUE(blanks->eof());

    // The NUL ending the separator list is not a separator itself.
    std::unique_ptr<KaStream> nul = GetParam().openForReading(std::string("a\0b c", 5));
    // The token is "a\0b": the embedded NUL is kept as part of the token, so its size is 3.
    EXPECT_EQ(nul->readToken(" ").size(), 3u);

    // A token of 3000 bytes must come back whole, followed by the token after it.
    const std::string longText(3000, 'q');
    std::unique_ptr<KaStream> big = GetParam().openForReading(longText + " tail");
    EXPECT_STREQ(big->readToken(" ").c_str(), longText.c_str());
    EXPECT_STREQ(big->readToken(" ").c_str(), "tail");
}

TEST_P(KaStreamContract, ScanfMatchesLiteralsAndCountsConversions)
{
    struct Case {
        const char* input;
        const char* format;
        int count;
        int32_t i;
        float f;
    };
    // -1 in the i or f column means the destination was never written.
    const Case cases[] = {
        {"12-0.5", "%d-%f", 2, 12, 0.5f},
        {"12x0.5", "%d-%f", 1, 12, -1},    // stops at the x
        {"\rx=4", "x=%d", 1, 4, -1},       // the carriage return is skipped for a literal
        {"\rx=4", "%d", 1, -1, -1},        // scanners skip nothing: counted, not stored
        {"5%7", "%d%%%f", 2, 5, 7},        // "%%" discards one byte and is not counted
        {"", "", 0, -1, -1},
        {"12", "%d-%f", 1, 12, -1},        // the input ends before the literal
        {"ab", "a%zb", 0, -1, -1},         // an unknown conversion is a literal '%'
    };
    for (const Case& c : cases) {
        std::unique_ptr<KaStream> stream = GetParam().openForReading(c.input);
        stream->setTextMode(true);
        int32_t i = -1;
        float f = -1;
        // Both destinations are always passed; a format that uses fewer conversions leaves the
        // rest alone.
        const int count = stream->scanf(c.format, &i, &f);
        EXPECT_EQ(count, c.count) << c.format << " on " << c.input;
        EXPECT_EQ(i, c.i) << c.format << " on " << c.input;
        EXPECT_EQ(f, c.f) << c.format << " on " << c.input;
    }
}

TEST_P(KaStreamContract, ScanfStringsAreBoundedAndTerminated)
{
    // Parsing goes on to "12", which shows that "%s" consumes all of "Dragonfly" up to the ';'
    // literal. Only what fits is stored: 3 characters plus the terminator in the 4-byte array.
    std::unique_ptr<KaStream> stream = GetParam().openForReading("name=Dragonfly;12;xyz");
    stream->setTextMode(true);
    char small[4] = {'?', '?', '?', '?'};
    uint32_t n = 0;
    KaString rest;
    EXPECT_EQ(stream->scanf("name=%s;%u;%s", small, &n, &rest), 3);
    EXPECT_STREQ(small, "Dra"); // cut to fit, terminated
    EXPECT_EQ(n, 12u);
    EXPECT_STREQ(rest.c_str(), "xyz"); // "%s" at the end reads to the end

    std::unique_ptr<KaStream> explicitSize = GetParam().openForReading("abcdef");
    char buffer[8] = {};
    // KaScanTarget::buffer supplies the size explicitly; a size of 3 allows two characters plus
    // the terminator.
    EXPECT_EQ(explicitSize->scanf("%s", KaScanTarget::buffer(buffer, 3)), 1);
    EXPECT_STREQ(buffer, "ab");

    // A bare char pointer has no size: "%s" refuses it and stops.
    std::unique_ptr<KaStream> unsized = GetParam().openForReading("abc");
    char one = 'q';
    EXPECT_EQ(unsized->scanf("%s", &one), 0);
    EXPECT_EQ(one, 'q');
    EXPECT_EQ(unsized->tell(), 0u);

    // A destination of the wrong type stops the scan; so does a missing one.
    std::unique_ptr<KaStream> wrong = GetParam().openForReading("1 2");
    wrong->setTextMode(true);
    float f = 0;
    int32_t i = 0;
    // With a float* given for %d, the scan stops before storing anything. With only one int* for
    // "%d %d", the first number is stored and the space literal is matched. The second %d then has
    // no destination and stops the scan, so the count is 1.
    EXPECT_EQ(wrong->scanf("%d %d", &f), 0);
    EXPECT_EQ(wrong->scanf("%d %d", &i), 1);
    EXPECT_EQ(i, 1);

    std::unique_ptr<KaStream> chars = GetParam().openForReading("ab");
    char c1 = 0, c2 = 0;
    // Each "%c" takes exactly one byte and stores it.
    EXPECT_EQ(chars->scanf("%c%c", &c1, &c2), 2);
    EXPECT_EQ(c1, 'a');
    EXPECT_EQ(c2, 'b');
}

// printf takes the format, then a maximum byte count, then the arguments, and returns the bytes it
// actually wrote. Here: "abcdefgh" is cut to 4 bytes; "[5]" is under its limit of 128; a maximum
// of 0 writes nothing; output that begins with a NUL writes 0 bytes; 3001 bytes are cut to 2500.
// The stream ends up holding those pieces one after another.
TEST_P(KaStreamContract, PrintfCutsAtTheMaximum)
{
    if (!GetParam().openForWriting)
        GTEST_SKIP() << "read-only stream";
    std::unique_ptr<KaStream> stream = GetParam().openForWriting();
    EXPECT_EQ(stream->printf("%s", 4, "abcdefgh"), 4u);
    EXPECT_EQ(stream->printf("[%d]", 128, 5), 3u);
    EXPECT_EQ(stream->printf("%s", 0, "nothing"), 0u);
    EXPECT_EQ(stream->printf("%c%s", 10, '\0', "after"), 0u); // up to the first NUL
    const std::string longText(3000, 'w');
    EXPECT_EQ(stream->printf("%s!", 2500, longText.c_str()), 2500u);
    EXPECT_EQ(GetParam().writtenBytes(*stream), "abcd[5]" + longText.substr(0, 2500));
}

// format has no maximum, so text of more than 5000 bytes is written in full.
TEST_P(KaStreamContract, FormatWritesTheWholeText)
{
    if (!GetParam().openForWriting)
        GTEST_SKIP() << "read-only stream";
    const std::string longText(5000, 'k');
    std::unique_ptr<KaStream> stream = GetParam().openForWriting();
    stream->format("<%s|%d|%s>", longText.c_str(), 11, "xy");
    EXPECT_EQ(GetParam().writtenBytes(*stream), "<" + longText + "|11|xy>");
}

namespace {

// A stream over a byte vector that keeps no memory-stream fields: proves the
// shared algorithms use only the five primitives.
class VectorStream : public KaStream {
public:
    // The stream starts at position 0 over a copy of the given bytes.
    explicit VectorStream(std::string bytes) : m_bytes(bytes.begin(), bytes.end()) {}
    // A write past the end grows the vector; a write inside it overwrites bytes in place. It
    // always reports the full size as written.
    unsigned write(const void* data, unsigned size) override
    {
        const char* p = static_cast<const char*>(data);
        if (m_at + size > m_bytes.size())
            m_bytes.resize(m_at + size);
        if (size > 0)
            std::memcpy(m_bytes.data() + m_at, p, size);
        m_at += size;
        return size;
    }
    unsigned read(void* destination, unsigned size) override
    {
        // m_at never passes m_bytes.size(): seek refuses larger positions, write grows the vector
        // first, and read advances by at most what remains. So the subtraction cannot wrap.
        const unsigned count = std::min<unsigned>(size, static_cast<unsigned>(m_bytes.size()) - m_at);
        if (count > 0)
            std::memcpy(destination, m_bytes.data() + m_at, count);
        m_at += count;
        return count;
    }
    // Seeking to exactly the size is allowed and leaves the stream at eof.
    bool seek(unsigned position) override
    {
        if (position > m_bytes.size())
            return false;
        m_at = position;
        return true;
    }
    unsigned tell() const override { return m_at; }
    bool eof() const override { return m_at >= m_bytes.size(); }
    // Returns every byte held, whatever the current position.
    std::string contents() const { return std::string(m_bytes.begin(), m_bytes.end()); }

private:
    std::vector<char> m_bytes;
    unsigned m_at = 0;
};

// The reading stream is built from pointer and length, so embedded NULs in the input are kept.
// writtenBytes copies size() bytes and not just up to the first NUL. Its static_cast relies on the
// stream having come from this kind's openForWriting.
StreamKind stringKind()
{
    StreamKind kind;
    kind.name = "String";
    kind.openForReading = [](const std::string& data) -> std::unique_ptr<KaStream> {
        return std::make_unique<KaString>(data.data(), static_cast<unsigned>(data.size()));
    };
    kind.openForWriting = []() -> std::unique_ptr<KaStream> { return std::make_unique<KaString>(); };
    kind.writtenBytes = [](KaStream& stream) {
        const KaString& text = static_cast<KaString&>(stream);
        return std::string(text.c_str(), text.size());
    };
    return kind;
}

// The vector-backed kind exercises the same contract through the five overridden primitives alone.
StreamKind vectorKind()
{
    StreamKind kind;
    kind.name = "Vector";
    kind.openForReading = [](const std::string& data) -> std::unique_ptr<KaStream> {
        return std::make_unique<VectorStream>(data);
    };
    kind.openForWriting = []() -> std::unique_ptr<KaStream> { return std::make_unique<VectorStream>(""); };
    kind.writtenBytes = [](KaStream& stream) { return static_cast<VectorStream&>(stream).contents(); };
    return kind;
}

} // namespace

// Every TEST_P in this file runs once per listed kind; streamKindName turns each kind into the
// name shown in the test output.
INSTANTIATE_TEST_SUITE_P(Memory, KaStreamContract, testing::Values(stringKind(), vectorKind()),
                         test::streamKindName);
