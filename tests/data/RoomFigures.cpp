/*
 * Tallies the colours of a named thing as a room's scene file first draws it. figureColours opens
 * and reads the scene, takes the first frame of each animation with that name, reads each block's
 * picture from the still-open file and passes those of format 6 to countColours, which adds opaque
 * pixels into one shared map.
 */
#include "RoomFigures.h"

#include "foundation/KaFile.h"
#include "media/KaImage.h"
#include "warp/KaWarpBloc.h"
#include "warp/KaWarpReader.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace sample {

bool nearColour(const Colour& a, const Colour& b)
{
    // Each channel may differ by up to 12: (100, 50, 0) matches (112, 38, 5) but not (113, 50, 0).
    return std::abs(std::get<0>(a) - std::get<0>(b)) <= 12 && std::abs(std::get<1>(a) - std::get<1>(b)) <= 12
        && std::abs(std::get<2>(a) - std::get<2>(b)) <= 12;
}

void countColours(const KaImage& picture, std::map<Colour, int>& counts)
{
    const uint8_t* data = picture.data();
    // Four bytes per pixel with alpha last; only fully opaque pixels count, so blended edges are
    // left out.
    for (size_t i = 0; i < size_t(picture.width()) * size_t(picture.height()); ++i)
        if (data[4 * i + 3] == 255)
            ++counts[Colour(data[4 * i], data[4 * i + 1], data[4 * i + 2])];
}

std::map<Colour, int> figureColours(const std::string& scenePath, const std::string& thing)
{
    std::map<Colour, int> counts;
    KaFile file;
    EXPECT_TRUE(file.Open_2(KaString(scenePath.c_str()), KaFile::ModeRead)) << scenePath;
    KaWarpDescription scene;
    KaWarpReader reader(file, file.GetFileSize(), KaString(scenePath.c_str()));
    if (!reader.read(scene)) {
        ADD_FAILURE() << scenePath << " cannot be read";
        return counts;
    }
    // Every animation bearing the name adds to the same counts; ones with no frames are skipped.
    for (const KaWarp::AnimData& animation : scene.animations) {
        if (std::string(animation.name.c_str()) != thing || animation.frames.count() == 0)
            continue;
        for (const KaWarpBloc& block : animation.frames[0].blocks) {
            const KaIntrusivePtr<KaImage> picture = block.readPicture(file, scene.formatName);
            EXPECT_FALSE(picture.isNull()) << thing;
            if (!picture.isNull() && picture->format() == 6)
                countColours(*picture, counts);
        }
    }
    EXPECT_FALSE(counts.empty()) << thing << " is not drawn in " << scenePath;
    return counts;
}

} // namespace sample
