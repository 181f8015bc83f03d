#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaFile.h"
#include "foundation/KaPath.h"
#include "foundation/KaString.h"
#include "foundation/KaTimer.h"
#include "media/Ka3DObject2.h"
#include "media/KaPickMesh.h"
#include "warp/KaWarpBloc.h"

#include <cstdint>

class KaWarpDescription;

// One panoramic scene: a cube of textured blocks around the eye, read from a scene file,
// with animations and objects drawn over it as frames of further blocks. The scene file stays
// open after loading, so block pictures are read from it only when they are needed.
class KaWarp : public Ka3DObject2
{
public:
    // One frame of an animation: the blocks drawn over the static ones, and the pick mesh
    // named after the animation whose enabled flag says whether the frame can be clicked.
    struct Frame
    {
        Frame() = default;
        Frame(const Frame& other);
        Frame& operator=(const Frame& other);

        uint32_t blockCount = 0;
        KaArray<KaWarpBloc> blocks;
        KaPickMesh pickMesh;
    };

    // One animation; an object is an animation of exactly one frame. A copy starts with a
    // stopped timer of its own.
    struct AnimData
    {
        AnimData() = default;
        AnimData(const AnimData& other);
        AnimData& operator=(const AnimData& other);

        bool active = false;
        int32_t loops = 0;
        float fps = 15.0f;
        int32_t current = 0;
        int32_t first = 0;
        int32_t last = 1;
        KaTimer timer;
        KaString name;
        uint32_t frameCount = 0;
        uint8_t groupCount = 0;
        KaArray<Frame> frames;
        KaArray<unsigned> markerIndices;
    };

    KaWarp();
    ~KaWarp() override;

    // Reads the scene file's description (not its pictures) and keeps the file open. The same
    // path already loaded is not read again. A file found neither at the path nor in its
    // language or "en" sub-folder, or a damaged file, leaves the scene empty and not loaded.
    void load(const KaString& path);
    // Drops the textures, blocks, animations and the drawing list, and clears the loaded flag.
    // The file stays open.
    void unload();
    // Drops the texture of every static block and of every block of every frame.
    void releaseTextures();

    bool isLoaded() const { return m_loaded; }
    const KaPath& path() const { return m_path; }
    KaFile& file() { return m_file; }
    bool isStopRequested() const { return m_stopRequested; }
    // Asks a load in progress to stop where it stands; what it read stays.
    void requestStop() { m_stopRequested = true; }

    const KaString& formatName() const { return m_formatName; }
    uint32_t staticColumns() const { return m_staticColumns; }
    uint32_t staticRows() const { return m_staticRows; }
    uint32_t animColumns() const { return m_animColumns; }
    uint32_t animRows() const { return m_animRows; }
    uint32_t pickColumns() const { return m_pickColumns; }
    uint32_t pickRows() const { return m_pickRows; }
    uint32_t animationCount() const { return m_animationCount; }
    KaArray<KaWarpBloc>& staticBlocks() { return m_staticBlocks; }
    KaArray<AnimData>& animations() { return m_animations; }
    KaArray<AnimData*>& activeAnimations() { return m_activeAnimations; }

private:
    void takeDescription(KaWarpDescription& description);

    bool m_loaded;
    KaPath m_path;
    KaFile m_file;
    bool m_stopRequested;
    KaString m_formatName;
    uint32_t m_staticColumns;
    uint32_t m_staticRows;
    uint32_t m_animColumns;
    uint32_t m_animRows;
    uint32_t m_pickColumns;
    uint32_t m_pickRows;
    uint32_t m_animationCount;
    KaArray<KaWarpBloc> m_staticBlocks;
    KaArray<AnimData> m_animations;
    KaArray<AnimData*> m_activeAnimations;
};
