#pragma once
#include "foundation/KaPath.h"
#include "foundation/KaSingleton.h"
#include "foundation/KaString.h"
#include "foundation/KaTimer.h"

#include <tinyxml.h>

#include <cstring>
#include <map>

// What every part of the engine may ask about the running program: its path,
// the application name (which names the user folder), the language code
// (which chooses localised files), a small settings map and three switches.
// Reached through KaSingleton<KaCore>::instance(); main thread only.
class KaCore {
public:
    KaCore();
    virtual ~KaCore();
    KaCore(const KaCore&) = delete;
    KaCore& operator=(const KaCore&) = delete;

    static KaCore* instance() { return KaSingleton<KaCore>::instance(); }

    // Stores the path normalised and makes its folder the working directory
    // (a path without a folder part leaves the working directory as it is).
    void setProgramPath(const KaString& path);
    // setProgramPath with the running program's own file as the system reports
    // it, or argv0 when the system cannot tell.
    void setProgramPathFromSystem(const char* argv0);
    const KaPath& programPath() const { return m_programPath; }

    KaString applicationName() const { return m_applicationName; }
    void setApplicationName(const KaString& name) { m_applicationName = name; }

    KaString language() const { return m_language; }
    // Takes the code, and the setting "language", when it is two to eight
    // ASCII letters; any other text is logged and ignored, since the code
    // becomes part of file paths.
    void setLanguage(const KaString& code);
    static bool isValidLanguageCode(const KaString& code);

    void setSetting(const KaString& key, const KaString& value);
    bool hasSetting(const KaString& key) const;
    // The value of the key; empty when it is not set.
    KaString setting(const KaString& key) const;
    unsigned settingCount() const { return unsigned(m_settings.size()); }

    bool orientationLocked() const { return m_orientationLocked; }
    void setOrientationLocked(bool locked) { m_orientationLocked = locked; }
    bool variantLookup() const { return m_variantLookup; }
    void setVariantLookup(bool on) { m_variantLookup = on; }
    bool fileTrace() const { return m_fileTrace; }
    void setFileTrace(bool on) { m_fileTrace = on; }

    KaTimer& activityTimer() { return m_activityTimer; }
    TiXmlDocument& activityDocument() { return m_activityDocument; }
    // Saves the activity document under its own file name and re-arms the
    // activity timer 5 s later; lets later callbacks run.
    bool onActivityTimer();

private:
    struct ByteOrder {
        bool operator()(const KaString& a, const KaString& b) const { return std::strcmp(a.c_str(), b.c_str()) < 0; }
    };

    KaPath m_programPath;
    KaString m_applicationName;
    KaString m_language;
    bool m_orientationLocked = true;
    bool m_variantLookup = false;
    std::map<KaString, KaString, ByteOrder> m_settings;
    KaTimer m_activityTimer;
    bool m_fileTrace = false;
    TiXmlDocument m_activityDocument;
};
