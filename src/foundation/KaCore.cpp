/*
 * Holds the program-wide state behind KaCore. The constructor sets the default language, which
 * also stores the "language" setting. It gives the activity document an XML declaration and an
 * "Activities" root, which KaFile::recordActivity looks for before appending entries. It also
 * hooks onActivityTimer to the activity timer, so each alarm saves the document and arms the next
 * one.
 */
#include "foundation/KaCore.h"

#include "foundation/KaLog.h"
#include "platform/PlatformFolders.h"

#include <filesystem>

KaCore::KaCore()
{
    // Goes through validation and setSetting, so a new core already holds one setting, "language"
    // = "en".
    setLanguage("en");
    m_activityDocument.InsertEndChild(TiXmlDeclaration("1.0", "", ""));
    m_activityDocument.InsertEndChild(TiXmlElement("Activities"));
    // Only connects the callback, at priority 0; no alarm is set here, and onActivityTimer re-arms
    // the timer after each save.
    m_activityTimer.onAlarm.add(this, &KaCore::onActivityTimer, 0);
}

KaCore::~KaCore()
{
    // Saves under the document's own file name, and only when file tracing is on at destruction
    // time.
    if (m_fileTrace)
        m_activityDocument.SaveFile();
}

void KaCore::setProgramPath(const KaString& path)
{
    m_programPath = KaPath(path);
    const KaPath folder = m_programPath.directory();
    if (folder.size() == 0)
        return;
    std::error_code error;
    // The error_code overload never throws: a folder that cannot be entered leaves the working
    // directory unchanged, with no report.
    std::filesystem::current_path(folder.c_str(), error);
}

void KaCore::setProgramPathFromSystem(const char* argv0)
{
    const std::string own = PlatformFolders::programPath();
    setProgramPath(own.empty() ? KaString(argv0) : KaString(own.c_str()));
}

bool KaCore::isValidLanguageCode(const KaString& code)
{
    const unsigned n = code.size();
    if (n < 2 || n > 8)
        return false;
    for (unsigned i = 0; i < n; ++i) {
        const char c = code.charAt(i);
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    }
    return true;
}

void KaCore::setLanguage(const KaString& code)
{
    if (!isValidLanguageCode(code)) {
        logMessage("[KaCore::setLanguage] Code de langue invalide ignore : \"%s\".\n", logValue(code).c_str());
        return;
    }
    m_language = code;
    setSetting("language", m_language);
}

void KaCore::setSetting(const KaString& key, const KaString& value)
{
    m_settings[key] = value;
}

bool KaCore::hasSetting(const KaString& key) const
{
    return m_settings.find(key) != m_settings.end();
}

KaString KaCore::setting(const KaString& key) const
{
    const auto found = m_settings.find(key);
    // A missing key and a key set to empty text both give empty text; hasSetting tells them apart.
    return found == m_settings.end() ? KaString() : found->second;
}

bool KaCore::onActivityTimer()
{
    m_activityDocument.SaveFile();
    m_activityTimer.setAlarm(5000000);
    return false;
}
