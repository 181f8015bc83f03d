/*
 * Applies an XML scene description to a KaWarp and keeps records of what it accepted. load parses
 * the file and hands each top-level object, animation and exit element to its reader. Each reader
 * creates hidden markers on the scene through createMarker, and binds them to the named animation
 * only when the scene has it. Exits also become pick meshes through the scene's addExit. The
 * attribute helpers log every missing value with the file, line and element, so a faulty
 * description falls back to defaults instead of stopping the load.
 */
#include "warp/KaSceneWarp.h"

#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaUserXml.h"
#include "warp/KaWarpFormat.h"

#include <tinyxml.h>

#include <cstdio>


KaSceneWarp::KaSceneWarp() : m_scene(nullptr), m_exitsSeen(0)
{
}

KaSceneWarp::~KaSceneWarp()
{
    clear();
}

void KaSceneWarp::clear()
{
    m_objects.clear();
    m_animations.clear();
    m_exits.clear();
    m_scene = nullptr;
    m_exitsSeen = 0;
}

bool KaSceneWarp::load(const KaString& path, KaWarp* scene)
{
    // Records of any earlier description are dropped first; the scene keeps whatever that
    // description added.
    clear();
    m_path = path;
    m_scene = scene;
    // Without a scene only the path is remembered.
    if (!scene)
        return true;
    TiXmlDocument document;
    KaXmlProblem problem;
    // A missing file is a scene without a description; a file not read leaves document empty.
    if (KaFile::Exists(path) && !loadGameXml(path, document, problem))
        logMessage("[KaSceneWarp::load] %s line %d, column %d: %s; nothing of the description is read.\n",
                   logValue(path).c_str(), problem.row, problem.column, problem.what.c_str());
    // Only top-level elements are read; other element names, comments and text are skipped.
    for (const TiXmlNode* node = document.FirstChild(); node; node = node->NextSibling()) {
        const TiXmlElement* element = node->ToElement();
        if (!element)
            continue;
        const std::string& kind = element->ValueStr();
        if (kind == "object")
            readObject(*element);
        else if (kind == "animation")
            readAnimation(*element);
        else if (kind == "exit")
            readExit(*element);
    }
    // Setting the flag to its own value pushes it into every marker, including the ones created
    // above.
    scene->setMarkersEnabled(scene->markersEnabled());
    return true;
}

KaSceneWarp::AnimationRecord* KaSceneWarp::animationRecord(const KaString& name)
{
    for (AnimationRecord& record : m_animations) {
        if (record.name == name)
            return &record;
    }
    return nullptr;
}

KaSceneWarp::ObjectRecord* KaSceneWarp::objectRecord(const KaString& name)
{
    for (ObjectRecord& record : m_objects) {
        if (record.name == name)
            return &record;
    }
    return nullptr;
}

void KaSceneWarp::logMissing(const TiXmlElement& element, const char* attribute, const char* outcome)
{
    logMessage("[KaSceneWarp::load] %s line %d: \"%s\" has no readable \"%s\"; %s.\n", logValue(m_path).c_str(),
               element.Row(), logValue(element.ValueStr()).c_str(), attribute, outcome);
}

KaString KaSceneWarp::text(const TiXmlElement& element, const char* attribute, const char* fallback)
{
    const char* value = element.Attribute(attribute);
    if (value)
        return KaString(value);
    // Logged even when a fallback is given.
    logMissing(element, attribute, "it is left empty");
    return KaString(fallback);
}

float KaSceneWarp::number(const TiXmlElement& element, const char* attribute, float fallback)
{
    const char* value = element.Attribute(attribute);
    double read = 0.0;
    // sscanf takes the leading number: "2.5px" gives 2.5, while "abc" or an absent attribute logs
    // and gives the fallback.
    if (value && std::sscanf(value, "%lf", &read) == 1)
        return float(read);
    char outcome[64];
    std::snprintf(outcome, sizeof outcome, "%g is used", double(fallback));
    logMissing(element, attribute, outcome);
    return fallback;
}

bool KaSceneWarp::integer(const TiXmlElement& element, const char* attribute, int32_t& value)
{
    const char* text = element.Attribute(attribute);
    int read = 0;
    // No log here; each caller chooses its own message.
    if (!text || std::sscanf(text, "%d", &read) != 1)
        return false;
    value = read;
    return true;
}

unsigned KaSceneWarp::createMarker(const TiXmlElement& element)
{
    unsigned index = 0;
    KaWarp::MarkerDisplay* display = m_scene->addMarker(index);
    display->position = KaVector3f32(number(element, "x", 0.0f), number(element, "y", 0.0f), number(element, "z", 0.0f));
    display->visible = false;
    // Placed at the hidden depth and invisible until the scene's setMarker shows it.
    display->placementDepth = KaWarp::kHiddenMarkerDepth;
    m_scene->applyMarkerShowing(*display);
    return index;
}

void KaSceneWarp::readObject(const TiXmlElement& element)
{
    ObjectRecord record;
    record.name = text(element, "name", "");
    const TiXmlElement* markerElement = element.FirstChildElement("marker");
    const bool hasMarker = markerElement != nullptr;
    unsigned marker = 0;
    // The marker is created before the name is checked, so an object the scene lacks still adds an
    // unbound marker.
    if (hasMarker)
        marker = createMarker(*markerElement);
    if (!m_scene->hasAnimation(record.name))
        return;
    if (hasMarker)
        m_scene->bindMarker(record.name, marker);
    m_objects.pushBack(record);
}

void KaSceneWarp::readAnimation(const TiXmlElement& element)
{
    AnimationRecord record;
    record.name = text(element, "name", "");
    record.fps = number(element, "fps", 15.0f);
    const bool known = m_scene->hasAnimation(record.name);
    for (const TiXmlElement* markerElement = element.FirstChildElement("marker"); markerElement;
         markerElement = markerElement->NextSiblingElement("marker")) {
        const unsigned marker = createMarker(*markerElement);
        // As for objects, a marker of an unknown animation stays in the scene unbound.
        if (!known)
            continue;
        m_scene->bindMarker(record.name, marker);
        record.markerIndices.append(marker);
    }
    if (known)
        m_animations.pushBack(record);
}

void KaSceneWarp::readExit(const TiXmlElement& element)
{
    char name[16];
    // Exits are named in the order seen, counting rejected ones: the first is "Exit_00", the fifth
    // "Exit_04", and after 100 the count wraps, so the 101st is "Exit_00" again.
    std::snprintf(name, sizeof name, "Exit_%02u", m_exitsSeen++ % 100u);
    ExitRecord record;
    record.name = name;
    record.linkedWarp = text(element, "linkedWarp", "");
    // A missing, unreadable or non-positive grid size drops the whole exit, after its name has
    // already used up a number.
    if (!integer(element, "nbWarpBlock", record.nbWarpBlock) || record.nbWarpBlock < 1) {
        logMissing(element, "nbWarpBlock", "the exit is left out");
        return;
    }

    KaWarp::ExitData exit;
    exit.name = record.name;
    // With linkedWarp "Hall" the pick name is "3D\Hall", the form the scene's findExit builds from
    // a bare name.
    exit.pickName = "3D\\" + record.linkedWarp;
    if (const TiXmlElement* markerElement = element.FirstChildElement("marker")) {
        record.markerIndex = int32_t(createMarker(*markerElement));
        exit.markerIndex = record.markerIndex;
    }
    if (const TiXmlElement* camera = element.FirstChildElement("camera")) {
        record.angleX = number(*camera, "angleX", 0.0f);
        record.angleY = number(*camera, "angleY", 0.0f);
    } else {
        logMissing(element, "camera", "its angles are 0");
    }
    exit.angleX = record.angleX;
    exit.angleY = record.angleY;

    for (const TiXmlElement* blockElement = element.FirstChildElement("block"); blockElement;
         blockElement = blockElement->NextSiblingElement("block")) {
        int32_t face = -1;
        // The face must lie between 0 and kFaceCount - 1.
        if (!integer(*blockElement, "face", face) || face < 0 || face >= int32_t(KaWarpFormat::kFaceCount)) {
            logMissing(*blockElement, "face", "the block is left out");
            continue;
        }
        int32_t x = 0;
        int32_t y = 0;
        if (!integer(*blockElement, "offsetX", x))
            logMissing(*blockElement, "offsetX", "0 is used");
        if (!integer(*blockElement, "offsetY", y))
            logMissing(*blockElement, "offsetY", "0 is used");
        KaWarp::ExitBlock block;
        block.face = uint32_t(face);
        // Every block of an exit covers the same square grid of nbWarpBlock by nbWarpBlock cells;
        // missing offsets become 0.
        block.columns = uint32_t(record.nbWarpBlock);
        block.rows = uint32_t(record.nbWarpBlock);
        block.x = uint32_t(x);
        block.y = uint32_t(y);
        exit.blocks.pushBack(block);
    }
    m_scene->addExit(exit);
    m_exits.pushBack(record);
}
