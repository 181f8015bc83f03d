// make-picture-seeds <fuzz folder>
// Writes the good and damaged picture files of the tests into the seed corpus of the fuzz
// target of their reader (<fuzz folder>/<reader>/corpus/), and a few picture records, whole
// and damaged, into <fuzz folder>/picture_record/corpus/. Run it again after changing the
// fixtures; the seeds are checked in.
#include "foundation/KaString.h"
#include "media/KaImage.h"
#include "support/PictureFixtures.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Maps a fixture's extension, lower-cased first, to the reader folder it seeds: "jpg" and "jpeg"
// share "jpeg", their ".zlib" forms share "jpeg_zlib", and any other extension names its own
// folder, so "PNG" gives "png".
std::string readerFolder(std::string extension)
{
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "jpg" || extension == "jpeg")
        return "jpeg";
    if (extension == "jpg.zlib" || extension == "jpeg.zlib")
        return "jpeg_zlib";
    return extension;
}

// Prefixes the fixture's name with every character that is not a letter or digit turned into an
// underscore, so "good-" and "a b.c" give "good-a_b_c".
std::string fileName(const std::string& prefix, const std::string& name)
{
    std::string out = prefix;
    for (char c : name)
        out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

bool writeSeed(const std::filesystem::path& folder, const std::string& name, const std::string& bytes)
{
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // An empty seed still counts as written; only a failed open or write returns false.
    return bool(out);
}

// A picture record is a picture of the given format and size, filled with the byte 0x5A and
// serialized in binary mode.
std::string recordOf(int format, int width, int height)
{
    KaImage picture;
    create(format, picture, width, height, KaIntrusivePtr<KaPalette>());
    picture.fillBytes(0x5A);
    KaString record;
    record.setTextMode(false);
    picture.serialize(record);
    // The size is passed so that zero bytes inside the record survive.
    return std::string(record.c_str(), record.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-picture-seeds <fuzz folder>\n");
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    int written = 0;
    bool ok = true;
    for (const test::GoodPictureFile& file : test::goodPictureFiles()) {
        // ok comes after && so that a failed seed does not stop the others from being written.
        ok = writeSeed(root / readerFolder(file.extension) / "corpus", fileName("good-", file.name), file.bytes) && ok;
        ++written;
    }
    for (const test::DamagedPictureFile& file : test::damagedPictureFiles()) {
        ok = writeSeed(root / readerFolder(file.extension) / "corpus", fileName("bad-", file.name), file.bytes) && ok;
        ++written;
    }
    const std::filesystem::path records = root / "picture_record" / "corpus";
    const std::string rgba = recordOf(6, 2, 2);
    std::string absurd = rgba;
    // Puts four large bytes at offset 6 of the 2 × 2 record, so the reader meets a record that is
    // whole but holds an absurd value.
    absurd.replace(6, 4, "\xFF\xFF\xFF\x7F", 4);
    ok = writeSeed(records, "good-rgba-2x2", rgba) && ok;
    ok = writeSeed(records, "good-grey-5x3", recordOf(12, 5, 3)) && ok;
    ok = writeSeed(records, "good-empty", recordOf(0, 0, 0)) && ok;
    ok = writeSeed(records, "bad-cut-in-pixels", rgba.substr(0, rgba.size() - 3)) && ok;
    ok = writeSeed(records, "bad-cut-in-header", rgba.substr(0, 9)) && ok;
    ok = writeSeed(records, "bad-absurd-width", absurd) && ok;
    // The six record seeds written just above.
    written += 6;
    std::printf("make-picture-seeds: %d seeds written under %s\n", written, root.c_str());
    return ok ? 0 : 1;
}
