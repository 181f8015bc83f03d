#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaList.h"
#include "foundation/KaString.h"
#include "warp/KaWarp.h"

#include <cstdint>

class TiXmlElement;

// The scene description beside a scene file (same path, extension "xml"): it places the
// markers of the scene's objects and animations and declares the exits with the cells that
// lead to each linked scene. Reading it configures a scene that has already loaded its file;
// what the description adds stays in the scene after the description is gone.
class KaSceneWarp
{
public:
    struct ObjectRecord
    {
        KaString name;
    };

    struct AnimationRecord
    {
        KaString name;
        float fps = 15.0f;
        KaArray<unsigned> markerIndices;
    };

    struct ExitRecord
    {
        KaString name;
        KaString linkedWarp;
        float angleX = 0.0f;
        float angleY = 0.0f;
        int32_t nbWarpBlock = 0;
        int32_t markerIndex = KaWarp::ExitData::kNoMarker;
    };

    KaSceneWarp();
    virtual ~KaSceneWarp();

    // Reads the description into the scene: markers of objects and animations, exits, then
    // the scene's markers-enabled flag applied again to every marker. A missing file adds
    // nothing and says nothing (a scene may have no description); a file that cannot be read
    // (malformed, cut off, nested too deep) adds nothing, with one log line that names it and
    // says what is wrong and where. A missing attribute takes a default, with a log line; an exit
    // without a grid and a block on no face are left out. Always true.
    bool load(const KaString& path, KaWarp* scene);
    // The first record of that name, or null.
    AnimationRecord* animationRecord(const KaString& name);
    ObjectRecord* objectRecord(const KaString& name);
    const KaList<ExitRecord>& exits() const { return m_exits; }
    // Empties the records and forgets the scene.
    void clear();

private:
    void readObject(const TiXmlElement& element);
    void readAnimation(const TiXmlElement& element);
    void readExit(const TiXmlElement& element);
    // A hidden marker of the scene at the element's point; returns its index.
    unsigned createMarker(const TiXmlElement& element);
    // The attribute as text, or the fallback with a log line when it is absent.
    KaString text(const TiXmlElement& element, const char* attribute, const char* fallback);
    // The attribute read with "%lf" or "%d"; the fallback, logged, when absent or unreadable.
    float number(const TiXmlElement& element, const char* attribute, float fallback);
    bool integer(const TiXmlElement& element, const char* attribute, int32_t& value);
    void logMissing(const TiXmlElement& element, const char* attribute, const char* outcome);

    KaString m_path;
    KaList<ObjectRecord> m_objects;
    KaList<AnimationRecord> m_animations;
    KaList<ExitRecord> m_exits;
    KaWarp* m_scene;
    unsigned m_exitsSeen;
};
