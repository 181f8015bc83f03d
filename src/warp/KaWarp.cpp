#include "warp/KaWarp.h"

#include "foundation/KaLog.h"
#include "foundation/KaResourceManager.h"
#include "warp/KaWarpReader.h"

KaWarp::Frame::Frame(const Frame& other) : blockCount(other.blockCount), blocks(other.blocks)
{
    pickMesh.copy(other.pickMesh);
}

KaWarp::Frame& KaWarp::Frame::operator=(const Frame& other)
{
    blockCount = other.blockCount;
    blocks = other.blocks;
    pickMesh.copy(other.pickMesh);
    return *this;
}

KaWarp::AnimData::AnimData(const AnimData& other)
    : active(other.active), loops(other.loops), fps(other.fps), current(other.current), first(other.first),
      last(other.last), name(other.name), frameCount(other.frameCount), groupCount(other.groupCount),
      frames(other.frames), markerIndices(other.markerIndices)
{
}

KaWarp::AnimData& KaWarp::AnimData::operator=(const AnimData& other)
{
    active = other.active;
    loops = other.loops;
    fps = other.fps;
    current = other.current;
    first = other.first;
    last = other.last;
    name = other.name;
    frameCount = other.frameCount;
    groupCount = other.groupCount;
    frames = other.frames;
    markerIndices = other.markerIndices;
    return *this;
}

KaWarp::KaWarp()
    : m_loaded(false), m_stopRequested(false), m_staticColumns(0), m_staticRows(0),
      m_animColumns(0), m_animRows(0), m_pickColumns(0), m_pickRows(0), m_animationCount(0)
{
}

KaWarp::~KaWarp()
{
    unload();
    m_file.Close();
}

void KaWarp::load(const KaString& path)
{
    const KaPath asked(path);
    if (m_loaded && asked == m_path)
        return;
    m_stopRequested = false;

    KaPath chosen = KaResourceManager::localizedPath(asked);
    if (chosen.size() == 0)
        chosen = asked.directory() + "en/" + asked.fileName();

    m_file.Close();
    if (!m_file.Open_2(chosen, KaFile::ModeRead)) {
        unload();
        return;
    }
    m_path = asked;
    unload();

    uint32_t size = 0;
    KaWarpDescription description;
    if (!m_file.fileSize(size)) {
        logMessage("[KaWarp::load] %s: the scene file cannot be measured.\n", chosen.c_str());
        m_file.Close();
        return;
    }
    KaWarpReader reader(m_file, size, chosen, &m_stopRequested);
    if (!reader.read(description)) {
        m_file.Close();
        return;
    }
    takeDescription(description);
    m_loaded = true;
}

void KaWarp::takeDescription(KaWarpDescription& description)
{
    m_formatName = description.formatName;
    m_staticColumns = description.staticColumns;
    m_staticRows = description.staticRows;
    m_animColumns = description.animColumns;
    m_animRows = description.animRows;
    m_pickColumns = description.pickColumns;
    m_pickRows = description.pickRows;
    m_animationCount = description.animationCount;
    m_staticBlocks = description.staticBlocks;
    m_animations = description.animations;
    description = KaWarpDescription();
}

void KaWarp::releaseTextures()
{
    for (KaWarpBloc& block : m_staticBlocks)
        block.releaseTexture();
    for (AnimData& animation : m_animations) {
        for (Frame& frame : animation.frames) {
            for (KaWarpBloc& block : frame.blocks)
                block.releaseTexture();
        }
    }
}

void KaWarp::unload()
{
    releaseTextures();
    m_staticBlocks.clear();
    m_staticColumns = 0;
    m_staticRows = 0;
    m_animations.clear();
    m_animationCount = 0;
    m_activeAnimations.clear();
    m_loaded = false;
}
