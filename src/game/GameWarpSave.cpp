#include "game/GameWarp.h"

#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "game/Application.h"
#include "game/UserFiles.h"
#include "warp/KaWarp.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

// The save: what a game writes and reads back, and which of its paths may be trusted.

namespace {

Application& application() { return *Application::instance(); }

// The number an attribute of element holds, read as "%lf" reads it; false when the attribute
// is missing or holds no number.
bool numberAttribute(const TiXmlElement* element, const char* name, double& value)
{
    const char* text = element->Attribute(name);
    return text && std::sscanf(text, "%lf", &value) == 1;
}

// The text of "%f".
std::string fixed(double value)
{
    char text[512];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// An element of the save with one attribute.
TiXmlElement savedElement(const char* name, const char* attribute, const std::string& value)
{
    TiXmlElement element(name);
    element.SetAttribute(attribute, value.c_str());
    return element;
}

} // namespace

bool GameWarp::readSave(const TiXmlDocument& document, KaString& startScene)
{
    KaString named;
    if (!savedScene(document, named)) {
        logMessage("[GameWarp::Start] The save names no usable scene (\"%s\"); back to the main menu.\n",
                   logValue(named).c_str());
        return false;
    }
    startScene = named;

    m_context.loadGlobals(&document);

    // The screens read their own sections; a missing one leaves the screen as it is.
    m_inventoryMenu.inventory().Restore(document.FirstChildElement("Inventory"));
    if (const TiXmlElement* documents = document.FirstChildElement("DocumentsBrowser"))
        m_inventoryMenu.documentsBrowser().Restore(documents);
    if (const TiXmlElement* dialog = document.FirstChildElement("Dialog"))
        m_dialog.Restore(dialog);
    if (const TiXmlElement* diary = document.FirstChildElement("Diary"))
        m_inventoryMenu.diary().Restore(diary);
    if (const TiXmlElement* recipies = document.FirstChildElement("Recipies"))
        m_inventoryMenu.recipies().Restore(recipies);
    if (const TiXmlElement* cooking = document.FirstChildElement("Cooking"))
        m_cooking.Restore(cooking);

    if (const TiXmlElement* orientation = document.FirstChildElement("Orientation")) {
        double angles[2] = {0.0, 0.0};
        const char* names[2] = {"x", "y"};
        for (int i = 0; i < 2; ++i) {
            if (!numberAttribute(orientation, names[i], angles[i]) || !std::isfinite(angles[i]) ||
                angles[i] < -360.0 || angles[i] > 360.0)
                angles[i] = 0.0;
        }
        setYaw(float(angles[0]));
        setPitch(float(angles[1]));
    }

    Application& app = application();
    const TiXmlElement* music = document.FirstChildElement("Music");
    const char* musicPath = music ? music->Attribute("path") : nullptr;
    if (musicPath && *musicPath && app.MusicOn) {
        if (isSafeDataPath(musicPath)) {
            app.music().load(KaPath(musicPath));
            app.music().play();
            app.music().volume(0.5f);
        } else {
            logMessage("[GameWarp::Start] The save's music \"%s\" is not a file of the data folder; it is not played.\n",
                       logValue(musicPath).c_str());
        }
    }

    if (const TiXmlElement* healthValue = document.FirstChildElement("HealthValue")) {
        double value = 1.0;
        numberAttribute(healthValue, "value", value);
        // A number the save cannot give gives a new game's health.
        health = std::isfinite(value) ? clampedHealth(float(value)) : 1.0f;
    }

    if (const TiXmlElement* puzzle = document.FirstChildElement("PuzzleDisjoncteur")) {
        int state = 0;
        if (puzzle->QueryIntAttribute("State", &state) != TIXML_SUCCESS)
            state = 0;
        disjoncteur().state = int32_t(state);
    }

    if (const TiXmlElement* playedTime = document.FirstChildElement("PlayedTime")) {
        double seconds = 0.0;
        if (numberAttribute(playedTime, "value", seconds) && std::isfinite(seconds) && seconds >= 0.0)
            playedTimeBase = seconds;
    }
    return true;
}

bool GameWarp::Save(const KaString& saveName)
{
    if (!m_currentWarp || m_currentWarp->path().size() == 0)
        return false;
    if (!isSaveName(saveName)) {
        logMessage("[GameWarp::Save] \"%s\" is not a bare file name; the game is not saved.\n",
                   logValue(saveName).c_str());
        return false;
    }
    TiXmlDocument document;
    beginGameDocument(document);

    // The screens write their own sections, in this order.
    m_inventoryMenu.inventory().Save(&document);
    m_inventoryMenu.documentsBrowser().Save(&document);
    m_dialog.Save(&document);
    m_inventoryMenu.diary().Save(&document);
    m_inventoryMenu.recipies().Save(&document);
    m_cooking.Save(&document);

    document.InsertEndChild(savedElement("WarpName", "name", m_currentWarp->path().c_str()));
    TiXmlElement orientation("Orientation");
    orientation.SetAttribute("x", fixed(m_yaw).c_str());
    orientation.SetAttribute("y", fixed(m_pitch).c_str());
    document.InsertEndChild(orientation);
    document.InsertEndChild(savedElement("Music", "path", application().music().path().c_str()));
    document.InsertEndChild(savedElement("HealthValue", "value", fixed(health)));
    const double played = playedTimeBase + double(m_playedTimeTimer.timeElapsed()) / 1000000.0;
    document.InsertEndChild(savedElement("PlayedTime", "value", fixed(played)));
    TiXmlElement puzzle("PuzzleDisjoncteur");
    puzzle.SetAttribute("State", int(disjoncteur().state));
    document.InsertEndChild(puzzle);
    m_context.saveGlobals(&document);

    // A save at that name that no start would take is the player's still: it is kept aside first.
    return writeUserDocument(saveName, document, &GameWarp::isUsableSave);
}

bool GameWarp::isUsableSave(const TiXmlDocument& document)
{
    KaString scene;
    return savedScene(document, scene);
}

bool GameWarp::savedScene(const TiXmlDocument& document, KaString& scene)
{
    const TiXmlElement* warpName = document.FirstChildElement("WarpName");
    const char* named = warpName ? warpName->Attribute("name") : nullptr;
    scene = named ? named : "";
    return named && isSafeScenePath(scene);
}

bool GameWarp::isSafeDataPath(const KaString& path)
{
    const char* text = path.c_str();
    if (*text == '\0' || *text == '/' || std::strchr(text, ':') || std::strchr(text, '\\'))
        return false;
    for (const char* part = text; *part;) {
        const char* end = std::strchr(part, '/');
        const size_t length = end ? size_t(end - part) : std::strlen(part);
        if (length == 2 && part[0] == '.' && part[1] == '.')
            return false;
        if (!end)
            break;
        part = end + 1;
    }
    return true;
}

bool GameWarp::isSafeScenePath(const KaString& path)
{
    const char* text = path.c_str();
    if (std::strncmp(text, "3D/", 3) != 0 || !isSafeDataPath(path))
        return false;
    const size_t length = std::strlen(text);
    if (length < 4 || std::strcmp(text + length - 3, ".wp") != 0)
        return false;
    // A room is left only through its script, which the scene script loader takes from the
    // "lua" file or its "bin" sibling: a scene without either (an animation scene that a room
    // imports) is no room, and a game started there could never leave it.
    const std::string base(text, length - 3);
    const auto present = [](const std::string& file) {
        return KaFile::isReadableFile(KaFile::RealPath(KaString(file.c_str()), KaString("")));
    };
    return present(text) && (present(base + ".lua") || present(base + ".bin"));
}
