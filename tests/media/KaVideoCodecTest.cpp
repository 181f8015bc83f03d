/*
 * Tests the video sources: the factory that picks a source by file extension, the numbered-picture
 * folder source, the still-picture source, and the Theora decoder with its colour conversion.
 * Every source is driven the same way: open a path, then call update(n, picture) with rising frame
 * numbers and read isFinished. Folder and still sources hand back shared KaImage objects. Theora
 * writes into a picture the caller made with rgbPicture. Fixtures write PNG or freshly encoded
 * Theora bytes into a temporary folder, and the corpus tests read real movies through
 * test::corpusFile.
 */
#include "foundation/KaResourceManager.h"
#include "media/KaImage.h"
#include "media/KaImageVideoCodec.h"
#include "media/KaImagesSequence.h"
#include "media/KaTheora.h"
#include "PictureTestSupport.h"
#include "support/ImageFiles.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/VideoFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using test::Rgb;

// A plain RGBA PNG of one colour.
std::string plainPng(int width, int height, Rgb c)
{
    return test::encodePlainPng(width, height, c.r, c.g, c.b);
}

// The picture is created with format code 5, the same code KaTheora::format() reports, so the
// decoder receives a picture in its own format. The palette pointer is left empty.
KaIntrusivePtr<KaImage> rgbPicture(int width, int height)
{
    KaIntrusivePtr<KaImage> picture(new KaImage);
    create(5, *picture, width, height, KaIntrusivePtr<KaPalette>());
    return picture;
}

using test::kBlue;
using test::kGreen;
using test::kGrey;
using test::kRed;
using test::kWhite;
using test::near;
using test::pixelAt;

// Extensions match regardless of case. .avi and a path with no extension give no codec at all, not
// a codec that fails later.
TEST(KaVideoCodecTest, FactoryPicksTheSourceByExtension)
{
    struct Case {
        const char* path;
        const char* kind;
    };
    const Case cases[] = {
        {"Videos/intro.anim", "sequence"}, {"Videos/INTRO.Anim", "sequence"}, {"2D/still.png", "still"},
        {"2D/still.JPG", "still"},         {"Videos/intro.ogv", "theora"},   {"Videos/intro.OGV", "theora"},
        {"Videos/intro.avi", nullptr},     {"Videos/intro", nullptr},
    };
    for (const Case& c : cases) {
        std::unique_ptr<KaIVideoCodec> codec(createVideoCodec(c.path));
        if (!c.kind) {
            EXPECT_EQ(codec, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(codec, nullptr) << c.path;
        // The concrete type is told apart by trying each dynamic_cast in turn; "?" marks a codec
        // of none of the three types.
        const std::string kind = dynamic_cast<KaImagesSequence*>(codec.get())    ? "sequence"
                                 : dynamic_cast<KaImageVideoCodec*>(codec.get()) ? "still"
                                 : dynamic_cast<KaTheora*>(codec.get())          ? "theora"
                                                                                 : "?";
        EXPECT_EQ(kind, c.kind) << c.path;
    }
    // A missing picture folder is still the folder source's, whose open fails.
    std::unique_ptr<KaIVideoCodec> missing(createVideoCodec("nowhere/none.ANIM"));
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->open("nowhere/none.ANIM"));
}

TEST(KaVideoCodecTest, ColourConversionClampsAndUsesStudioRange)
{
    KaTheoraStream stream;
    struct Clip {
        int in;
        int out;
    };
    // clip saturates to the 0..255 range on both sides, even for inputs far outside it such as
    // -1000 and 5000.
    const Clip clips[] = {{-1000, 0}, {-65, 0}, {-64, 0}, {-1, 0},     {0, 0},     {1, 1},
                          {128, 128}, {255, 255}, {256, 255}, {319, 255}, {320, 255}, {5000, 255}};
    for (const Clip& c : clips)
        EXPECT_EQ(stream.clip(c.in), c.out) << c.in;

    unsigned char rgb[3];
    // With both chroma values at the neutral 128, only luma counts. 16, the bottom of the studio
    // range, maps to 0. 235, its top, maps to 253 rather than 255.
    stream.toRgb(235, 128, 128, rgb);
    EXPECT_EQ(rgb[0], 253);
    EXPECT_EQ(rgb[1], 253);
    EXPECT_EQ(rgb[2], 253);
    stream.toRgb(16, 128, 128, rgb);
    EXPECT_EQ(rgb[0], 0);
    EXPECT_EQ(rgb[1], 0);
    EXPECT_EQ(rgb[2], 0);
}

TEST(KaVideoCodecTest, PictureFolderPlaysItsNumberedFramesAndEnds)
{
    test::TempDir dir;
    // A file's leading number is its frame number. The "-10" after frame 0's number sets the frame
    // rate, as the check below shows. notes.txt has no leading number and is skipped.
    dir.write("clip.anim/0-10.png", plainPng(4, 2, kRed));
    dir.write("clip.anim/1.png", plainPng(4, 2, kGreen));
    dir.write("clip.anim/2.png", plainPng(4, 2, kBlue));
    dir.write("clip.anim/notes.txt", "no leading number: not a frame");
    const KaString folder(dir.file("clip.anim").c_str());

    KaImagesSequence codec;
    ASSERT_TRUE(codec.open(folder));
    // Width and height come from the first frame's picture. lastFrameNumber is the largest number
    // found, not a count of files.
    EXPECT_FLOAT_EQ(codec.frameRate(), 10.0f);
    EXPECT_EQ(codec.lastFrameNumber(), 2);
    EXPECT_EQ(codec.width(), 4u);
    EXPECT_EQ(codec.height(), 2u);
    EXPECT_EQ(codec.format(), 13);

    const Rgb expected[] = {kRed, kGreen, kBlue};
    for (uint32_t n = 0; n < 3; ++n) {
        KaIntrusivePtr<KaImage> picture;
        ASSERT_TRUE(codec.update(n, picture)) << n;
        ASSERT_TRUE(picture) << n;
        EXPECT_TRUE(near(pixelAt(*picture, 1, 1), expected[n], 0)) << n;
        EXPECT_FALSE(codec.isFinished());
    }
    // Frames are shared with every other user of the files.
    KaIntrusivePtr<KaImage> again;
    ASSERT_TRUE(codec.update(1, again));
    EXPECT_TRUE(KaResourceManager::instance()->exists(again->name()));

    KaIntrusivePtr<KaImage> beyond;
    // Asking for a number past lastFrameNumber fails, leaves the pointer empty and marks the
    // source finished.
    EXPECT_FALSE(codec.update(3, beyond));
    EXPECT_FALSE(beyond);
    EXPECT_TRUE(codec.isFinished());
}

TEST(KaVideoCodecTest, PictureFolderWithoutFrameZeroStartsAtItsSmallestNumber)
{
    test::TempDir dir;
    dir.write("gap.anim/3.png", plainPng(2, 2, kGreen));
    dir.write("gap.anim/7.png", plainPng(8, 4, kBlue));
    KaImagesSequence codec;
    // With no frame 0, the size comes from 3.png, the smallest number present. With no "-rate"
    // suffix, the rate stays 0.
    ASSERT_TRUE(codec.open(dir.file("gap.anim").c_str()));
    EXPECT_EQ(codec.width(), 2u);
    EXPECT_FLOAT_EQ(codec.frameRate(), 0.0f);
    EXPECT_EQ(codec.lastFrameNumber(), 7);

    // A number the folder skips delivers nothing and does not end the source.
    KaIntrusivePtr<KaImage> picture;
    EXPECT_FALSE(codec.update(5, picture));
    EXPECT_FALSE(picture);
    EXPECT_FALSE(codec.isFinished());
    // Frames keep their own size: frame 7 is 8 wide although the folder was opened at 2.
    ASSERT_TRUE(codec.update(7, picture));
    EXPECT_EQ(picture->width(), 8);

    // Nothing but unnumbered or damaged files: no frame to show.
    dir.write("none.anim/readme.txt", "x");
    // The codec opened above is reused. Opening a folder that holds only unnumbered files, or
    // whose only picture cannot be read, fails.
    EXPECT_FALSE(codec.open(dir.file("none.anim").c_str()));
    dir.write("broken.anim/0.png", "not a png at all");
    EXPECT_FALSE(codec.open(dir.file("broken.anim").c_str()));
}

TEST(KaVideoCodecTest, StillPictureIsDeliveredOnce)
{
    test::TempDir dir;
    const std::string path = dir.write("still.png", plainPng(6, 3, kBlue));
    KaImageVideoCodec codec;
    ASSERT_TRUE(codec.open(path.c_str()));
    EXPECT_EQ(codec.width(), 6u);
    EXPECT_EQ(codec.height(), 3u);
    EXPECT_FLOAT_EQ(codec.frameRate(), 0.0f);

    KaIntrusivePtr<KaImage> picture;
    ASSERT_TRUE(codec.update(0, picture));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(near(pixelAt(*picture, 0, 0), kBlue, 0));
    // A still is finished as soon as its single picture is delivered. Any further update fails and
    // leaves the pointer empty.
    EXPECT_TRUE(codec.isFinished());
    KaIntrusivePtr<KaImage> second;
    EXPECT_FALSE(codec.update(1, second));
    EXPECT_FALSE(second);

    // Opening again starts over.
    ASSERT_TRUE(codec.open(path.c_str()));
    EXPECT_TRUE(codec.update(0, second));
    // Pointers are compared here: after reopening, the same shared picture object comes back.
    EXPECT_EQ(second, picture);

    EXPECT_FALSE(codec.open(dir.file("missing.png").c_str()));
}

// A fatal ASSERT inside these helpers returns only from the helper, so the calling test keeps
// running after one fails.
class KaTheoraTest : public ::testing::Test {
protected:
    // Opens a 32 x 32, 10 fps movie of the given plain frames.
    void openMovie(const std::vector<Rgb>& frames)
    {
        m_colours = frames;
        const std::string bytes = test::encodeTheora(32, 32, 10, frames);
        // An empty result means the encoder produced nothing. Stopping here keeps that from
        // showing up as an open failure instead.
        ASSERT_FALSE(bytes.empty());
        m_path = m_dir.write("movie.ogv", bytes);
        ASSERT_TRUE(m_codec.open(m_path.c_str()));
        m_picture = rgbPicture(32, 32);
    }

    // Asks frame n and checks the picture shows its colour.
    void expectFrame(uint32_t n)
    {
        ASSERT_TRUE(m_codec.update(n, m_picture));
        // The centre and a corner pixel are both checked, with near's default tolerance because
        // Theora is lossy.
        EXPECT_TRUE(near(pixelAt(*m_picture, 16, 16), m_colours[n])) << "frame " << n;
        EXPECT_TRUE(near(pixelAt(*m_picture, 0, 31), m_colours[n])) << "frame " << n;
        EXPECT_FALSE(m_codec.isFinished()) << "frame " << n;
    }

    test::TempDir m_dir;
    std::string m_path;
    std::vector<Rgb> m_colours;
    // Members are destroyed in reverse order, so the picture and codec go before the temporary
    // folder is removed.
    KaTheora m_codec;
    KaIntrusivePtr<KaImage> m_picture;
};

TEST_F(KaTheoraTest, PlaysEveryFrameThenFinishes)
{
    openMovie({kRed, kGreen, kBlue, kWhite, kGrey});
    EXPECT_EQ(m_codec.width(), 32u);
    EXPECT_EQ(m_codec.height(), 32u);
    EXPECT_EQ(m_codec.format(), 5);
    EXPECT_FLOAT_EQ(m_codec.frameRate(), 10.0f);
    EXPECT_EQ(m_codec.borderWidth(), 0u);
    for (uint32_t n = 0; n < 5; ++n)
        expectFrame(n);
    // Asking the frame shown again decodes nothing and keeps the picture.
    ASSERT_TRUE(m_codec.update(4, m_picture));
    EXPECT_TRUE(near(pixelAt(*m_picture, 16, 16), kGrey));
    EXPECT_EQ(m_codec.framesDecoded(), 5u);

    // The update past the last frame returns true, sets finished and leaves the last frame, grey,
    // in the picture.
    EXPECT_TRUE(m_codec.update(5, m_picture));
    EXPECT_TRUE(m_codec.isFinished());
    EXPECT_TRUE(near(pixelAt(*m_picture, 16, 16), kGrey));
}

TEST_F(KaTheoraTest, ReplayAfterTheEndAndRewindMidwayShowTheFirstFrameAgain)
{
    openMovie({kRed, kGreen, kBlue, kWhite});
    for (uint32_t n = 0; n < 4; ++n)
        expectFrame(n);
    m_codec.update(4, m_picture);
    ASSERT_TRUE(m_codec.isFinished());

    // Replay: every frame again, in order, then the end again.
    for (uint32_t n = 0; n < 4; ++n)
        expectFrame(n);
    m_codec.update(4, m_picture);
    EXPECT_TRUE(m_codec.isFinished());

    // Rewind in the middle.
    expectFrame(0);
    expectFrame(1);
    expectFrame(2);
    // Going back from frame 2 to 0 restarts decoding from the beginning.
    expectFrame(0);
    expectFrame(1);
    // Skipping ahead decodes the frames between and shows the last.
    expectFrame(3);
}

TEST_F(KaTheoraTest, LongSmallClipPlaysInOrderAcrossRefills)
{
    // Many tiny frames: several pages arrive with the first 4096-byte refill.
    std::vector<Rgb> frames;
    // Colours cycle red, green, blue by k % 3, so a frame delivered out of order shows the wrong
    // colour.
    for (int k = 0; k < 24; ++k)
        frames.push_back(k % 3 == 0 ? kRed : (k % 3 == 1 ? kGreen : kBlue));
    openMovie(frames);
    for (uint32_t n = 0; n < frames.size(); ++n)
        expectFrame(n);
    m_codec.update(static_cast<uint32_t>(frames.size()), m_picture);
    EXPECT_TRUE(m_codec.isFinished());
    expectFrame(0);
    expectFrame(1);
}

TEST_F(KaTheoraTest, MissingAndDamagedFilesAreLoggedAndRefused)
{
    const std::string missing = m_dir.file("missing.ogv");
    std::string logged;
    {
        test::LogCapture log;
        EXPECT_FALSE(m_codec.open(missing.c_str()));
        logged = log.text();
    }
    // The file layer logs its own line first.
    EXPECT_NE(logged.find("\n[KaTheora::open] Le fichier " + missing + " ne peux etre ouvert.\n"), std::string::npos)
        << logged;
    const std::string garbage = m_dir.write("garbage.ogv", std::string(10000, 'x'));
    {
        test::LogCapture log;
        EXPECT_FALSE(m_codec.open(garbage.c_str()));
        logged = log.text();
    }
    // For a file of 10000 'x' bytes the header read fails, and the codec's line is the only one
    // logged.
    EXPECT_EQ(logged, "[KaTheora::open] La lecture des headers du fichier " + garbage + " a echoue.\n");
    // An update on a codec that never opened ends at once.
    KaIntrusivePtr<KaImage> picture = rgbPicture(32, 32);
    // An update on a codec whose opens all failed returns true and finishes at once, so callers
    // stop asking.
    EXPECT_TRUE(m_codec.update(0, picture));
    EXPECT_TRUE(m_codec.isFinished());

    // A movie cut in the middle plays what it holds, then ends.
    const std::string whole = test::encodeTheora(32, 32, 10, {kRed, kGreen, kBlue, kWhite, kGrey, kRed});
    // Encoding zero frames gives the size of the headers alone. The cut keeps the headers plus
    // half of the frame data.
    const size_t headers = test::encodeTheora(32, 32, 10, {}).size();
    ASSERT_GT(whole.size(), headers);
    const std::string cut = m_dir.write("cut.ogv", whole.substr(0, headers + (whole.size() - headers) / 2));
    KaTheora codec;
    ASSERT_TRUE(codec.open(cut.c_str()));
    uint32_t n = 0;
    // The 50-call cap keeps the loop from running forever if the cut movie never reports its end.
    while (!codec.isFinished() && n < 50)
        codec.update(n++, picture);
    EXPECT_TRUE(codec.isFinished());
    EXPECT_LT(codec.framesDecoded(), 6u);
}

TEST_F(KaTheoraTest, MoviesWithMoreChromaThan420AreLoggedAndRefused)
{
    struct Case {
        test::Chroma chroma;
        const char* name;
    };
    for (const Case& c : {Case{test::Chroma::Yuv422, "4:2:2"}, Case{test::Chroma::Yuv444, "4:4:4"}}) {
        SCOPED_TRACE(c.name);
        const std::string bytes = test::encodeTheora(32, 32, 10, {kRed, kGreen}, c.chroma);
        ASSERT_FALSE(bytes.empty());
        // The same file name is overwritten in each round. After a refused open, the codec
        // finishes at its first update.
        const std::string path = m_dir.write("chroma.ogv", bytes);
        std::string logged;
        {
            test::LogCapture log;
            EXPECT_FALSE(m_codec.open(path.c_str()));
            logged = log.text();
        }
        EXPECT_EQ(logged,
                  "[KaTheora::open] " + path + ": its chroma is " + c.name + "; only 4:2:0 movies are played.\n");
        KaIntrusivePtr<KaImage> picture = rgbPicture(32, 32);
        EXPECT_TRUE(m_codec.update(0, picture));
        EXPECT_TRUE(m_codec.isFinished());
    }
    // The same movie in 4:2:0 plays.
    openMovie({kRed, kGreen});
    expectFrame(0);
    expectFrame(1);
}

TEST(KaTheoraCorpusTest, RealMoviesDecodeToTheirEnd)
{
    struct Case {
        const char* file;
        uint32_t width, height;
        float rate;
        uint32_t minFrames, maxFrames;
    };
    const Case cases[] = {
        {"ogv/sample.ogv", 300, 200, 10.0f, 50, 57},          // picture inside a larger frame, at (2, 4)
        {"ogv/3seconds.ogv", 320, 240, 30.0f, 85, 91},        // skeleton stream before the Theora one
        {"ogv/3seconds-noskeleton.ogv", 320, 240, 30.0f, 85, 91},
        {"ogv/multiplex.ogv", 500, 500, 1.0f, 1, 3},          // Vorbis stream beside the video
        {"ogv/3frames.ogv", 320, 240, 30.0f, 3, 3},
        {"ogv/1frame.ogv", 320, 240, 30.0f, 0, 1},            // headers only
        {"ogv/sample_length.ogv", 854, 480, 24.0f, 0, 18},    // cut off in a page
    };
    for (const Case& c : cases) {
        KaTheora codec;
        ASSERT_TRUE(codec.open(test::corpusFile(c.file).c_str())) << c.file;
        EXPECT_EQ(codec.width(), c.width) << c.file;
        EXPECT_EQ(codec.height(), c.height) << c.file;
        EXPECT_FLOAT_EQ(codec.frameRate(), c.rate) << c.file;
        KaIntrusivePtr<KaImage> picture = rgbPicture(int(c.width), int(c.height));
        uint32_t n = 0;
        // The 1000-call cap bounds the loop. The decoded count must fall inside each case's range,
        // which allows for the movie's end arriving inside a page.
        while (!codec.isFinished() && n < 1000)
            codec.update(n++, picture);
        EXPECT_TRUE(codec.isFinished()) << c.file;
        EXPECT_GE(codec.framesDecoded(), c.minFrames) << c.file;
        EXPECT_LE(codec.framesDecoded(), c.maxFrames) << c.file;
    }
}

TEST(KaTheoraCorpusTest, OddChromaAndTruncatedHeadersDoNotCrash)
{
    // 4:2:2 headers, then a cut page: may open, must end without reading outside the planes.
    KaTheora codec;
    // This file may fail to open. If it opens, it must still reach its end within 100 updates.
    if (codec.open(test::corpusFile("ogv/sample_bitrate.ogv").c_str())) {
        KaIntrusivePtr<KaImage> picture = rgbPicture(int(codec.width()), int(codec.height()));
        uint32_t n = 0;
        while (!codec.isFinished() && n < 100)
            codec.update(n++, picture);
        EXPECT_TRUE(codec.isFinished());
    }
    // A picture too small for the movie is left alone.
    KaTheora small;
    ASSERT_TRUE(small.open(test::corpusFile("ogv/3frames.ogv").c_str()));
    KaIntrusivePtr<KaImage> tiny = rgbPicture(8, 8);
    // The tiny picture is filled with 7 first; that value surviving the update shows the decoder
    // wrote nothing into a picture smaller than the movie.
    tiny->fillBytes(7);
    small.update(0, tiny);
    EXPECT_EQ(tiny->data()[0], 7);
}

} // namespace
