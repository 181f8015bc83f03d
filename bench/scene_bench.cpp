// Panoramic scenes: entering a scene of 6 × 4 × 4 blocks of 256 × 256 pixels ("jpeg.zlib",
// made by the scene writer) up to the end of its first update, beside bare zlib + libjpeg
// decodes of the same blocks in the same run (its "ratio" counter is scene time / bare time,
// which must stay at most 1.10); the same blocks' pictures read without making textures, to
// tell the decoding from the driver's texture uploads; and the CPU cost of one frame of the
// loaded scene (update and draw calls issued), per frame. Runs on SDL's offscreen driver.
// Entering is timed as the game does it after its first room: one scene entered and left
// before the timing (as the previous room is) leaves its texture storage in the pool and its
// memory in the process; the bare decodes are warmed the same way. The first room of a new
// game, with nothing to reuse, is timed by the program benchmark's BM_NewGame.
#include "BareDecode.h"
#include "SceneWriter.h"
#include "foundation/KaSingleton.h"
#include "media/KaRenderer.h"
#include "support/GLWindow.h"
#include "support/TempDir.h"
#include "warp/KaWarp.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace bench;

const int kFaceSide = 1024;
const uint32_t kCells = 4;

// A photograph-like RGBA face: smooth shapes with some fine texture, different on each face.
KaIntrusivePtr<KaImage> face(int tag)
{
    KaIntrusivePtr<KaImage> picture(new KaImage);
    create(6, *picture, kFaceSide, kFaceSide, KaIntrusivePtr<KaPalette>());
    unsigned char* p = picture->data();
    for (int y = 0; y < kFaceSide; ++y) {
        for (int x = 0; x < kFaceSide; ++x, p += 4) {
            for (int c = 0; c < 3; ++c)
                p[c] = uint8_t(128 + 60 * std::sin(x * 0.02 + c + tag) * std::cos(y * 0.03) + 20 * std::sin((x ^ y) * 0.7));
            p[3] = uint8_t(200 + 55 * std::sin(x * 0.01));
        }
    }
    return picture;
}

// The scene file, written once, its bytes and its blocks' offsets; a hidden window whose
// OpenGL context the textures go to.
struct SceneFixture {
    SceneFixture()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window.reset(new test::GLWindow(480, 320));
        KaSingleton<KaRenderer>::instance()->init();
        Scene scene;
        scene.format = "jpeg.zlib";
        scene.quality = 90;
        scene.staticColumns = kCells;
        scene.staticRows = kCells;
        for (int f = 0; f < 6; ++f)
            scene.faces[f] = face(f);
        std::string error;
        if (!encodeScene(scene, bytes, error))
            std::abort();
        path = folder.write("scene.wp", bytes);
        KaWarp loaded;
        loaded.load(path.c_str());
        for (const KaWarpBloc& block : static_cast<const KaArray<KaWarpBloc>&>(loaded.staticBlocks()))
            offsets.push_back(block.dataOffset());
    }

    test::TempDir folder;
    std::unique_ptr<test::GLWindow> window;
    std::string bytes;
    std::string path;
    std::vector<uint32_t> offsets;
};

SceneFixture& fixture()
{
    static SceneFixture instance;
    return instance;
}

// Every block's colour and alpha pictures through zlib and libjpeg alone.
void decodeBare(const SceneFixture& f)
{
    for (uint32_t offset : f.offsets) {
        size_t next = 0;
        unsigned char* colour = bareZlibJpeg(f.bytes, offset, &next);
        unsigned char* alpha = bareZlibJpeg(f.bytes, next, &next);
        benchmark::DoNotOptimize(colour);
        benchmark::DoNotOptimize(alpha);
        std::free(colour);
        std::free(alpha);
    }
}

// The running game's steps for a new scene, up to its first update.
void enter(KaWarp& scene, const std::string& path)
{
    scene.load(path.c_str());
    scene.setViewportSize(KaVector3f32(480.0f, 320.0f, 0.0f));
    scene.setFieldOfView(45.0f);
    scene.setActive(true, false);
    scene.update();
}

void BM_EnterScene(benchmark::State& state)
{
    SceneFixture& f = fixture();
    if (!f.window->ready()) {
        state.SkipWithError(f.window->why().c_str());
        return;
    }
    const auto enterOnce = [&] {
        KaWarp scene;
        enter(scene, f.path);
        benchmark::DoNotOptimize(scene.staticBlocks()[0].texture().get());
    };
    enterOnce();
    decodeBare(f);
    compare(state, enterOnce, [&] { decodeBare(f); });
    state.counters["blocks"] = double(f.offsets.size());
}
BENCHMARK(BM_EnterScene)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The blocks' decoding into RGBA pictures alone, without the texture uploads.
void BM_ReadBlockPictures(benchmark::State& state)
{
    SceneFixture& f = fixture();
    KaWarp scene;
    scene.load(f.path.c_str());
    compare(
        state,
        [&] {
            for (const KaWarpBloc& block : static_cast<const KaArray<KaWarpBloc>&>(scene.staticBlocks()))
                benchmark::DoNotOptimize(block.readPicture(scene.file(), scene.formatName()).get());
        },
        [&] { decodeBare(f); });
}
BENCHMARK(BM_ReadBlockPictures)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One frame of a loaded scene turning slowly: the frustum, the texture checks, the animation
// steps and the draw calls, in CPU time of the calling thread.
void BM_SceneFrame(benchmark::State& state)
{
    SceneFixture& f = fixture();
    if (!f.window->ready()) {
        state.SkipWithError(f.window->why().c_str());
        return;
    }
    KaWarp scene;
    enter(scene, f.path);
    float angle = 0.0f;
    for (auto _ : state) {
        const double start = threadSeconds();
        scene.setCameraRotation(KaQuaternion::fromAxisAngle(KaVector3f32(0.0f, 1.0f, 0.0f), angle));
        scene.update();
        scene.render();
        state.SetIterationTime(threadSeconds() - start);
        angle += 0.01f;
        glFinish();
    }
}
BENCHMARK(BM_SceneFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
