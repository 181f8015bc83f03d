// The observatory's stars lie in the open sky of its window: every pixel the observatory's still
// stars and the imported scene's twinkling ones draw is one where the view from the room meets
// no block, as the generator's own place of the room tells, so that none shows on the beam across
// the window's top, on the window's frame or, magnified with the raised telescope, on its rim.
#include "Rooms.h"
#include "foundation/KaFile.h"
#include "foundation/KaString.h"
#include "media/KaImage.h"
#include "warp/KaWarpBloc.h"
#include "warp/KaWarpReader.h"

#include "SampleWindowTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(ObservatoryStars, EveryStarLiesInTheOpenSky)
{
    const std::vector<FacePoint> points = facePoints(observatoryRoom().place, 3, kPictureSize);
    for (const char* scenePath : {"3D/isle/Warp_0105.wp", "3D/isle/Anim_0201.wp"}) {
        SCOPED_TRACE(scenePath);
        const std::string path = test::kSampleData + "/" + scenePath;
        KaFile file;
        ASSERT_TRUE(file.Open_2(KaString(path.c_str()), KaFile::ModeRead));
        KaWarpDescription scene;
        KaWarpReader reader(file, file.GetFileSize(), KaString(path.c_str()));
        ASSERT_TRUE(reader.read(scene));
        int starPixels = 0, offSky = 0, firstX = -1, firstY = -1;
        for (const KaWarp::AnimData& animation : scene.animations) {
            if (std::string(animation.name.c_str()) != "twnk")
                continue;
            for (const KaWarp::Frame& frame : animation.frames) {
                for (const KaWarpBloc& block : frame.blocks) {
                    ASSERT_EQ(block.face(), 3u);
                    const KaIntrusivePtr<KaImage> picture = block.readPicture(file, scene.formatName);
                    ASSERT_FALSE(picture.isNull());
                    ASSERT_EQ(picture->format(), 6);
                    ASSERT_EQ(picture->width(), kCellPixels);
                    ASSERT_EQ(picture->height(), kCellPixels);
                    // Rows bottom first, in the picture as on the face, whose block rows count up. A
                    // pixel less than half opaque is the lossy picture's fringe round a star.
                    for (int row = 0; row < kCellPixels; ++row) {
                        for (int x = 0; x < kCellPixels; ++x) {
                            if (picture->data()[(size_t(row) * kCellPixels + size_t(x)) * 4 + 3] < 128)
                                continue;
                            const int faceX = int(block.x()) * kCellPixels + x;
                            const int faceY = kPictureSize - 1 - (int(block.y()) * kCellPixels + row);
                            ++starPixels;
                            if (std::isfinite(points[size_t(faceY) * kPictureSize + size_t(faceX)].depth) && offSky++ == 0) {
                                firstX = faceX;
                                firstY = faceY;
                            }
                        }
                    }
                }
            }
        }
        EXPECT_GT(starPixels, 0) << "no star is drawn";
        EXPECT_EQ(offSky, 0) << offSky << " of the " << starPixels << " star pixels lie on the room, the first at ("
                             << firstX << ", " << firstY << ") of the wall ahead";
    }
}

} // namespace
