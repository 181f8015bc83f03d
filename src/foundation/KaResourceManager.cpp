/*
 * Implements the registry's non-template parts: registration, name checks, localized file lookup,
 * and getResource's load step, which registers the resource even when loading fails.
 */
#include "foundation/KaResourceManager.h"

#include "foundation/KaCore.h"
#include "foundation/KaFile.h"

void KaResourceManager::add(KaResource* resource)
{
    m_resources.prepend(resource);
}

void KaResourceManager::remove(KaResource* resource)
{
    m_resources.remove(resource);
}

bool KaResourceManager::exists(const KaString& name) const
{
    for (const KaResource* resource : m_resources)
        if (std::strcmp(resource->name().c_str(), name.c_str()) == 0)
            return true;
    return false;
}

bool KaResourceManager::variantLookupOn()
{
    return KaCore::instance()->variantLookup();
}

KaPath KaResourceManager::localizedPath(const KaString& path)
{
    if (KaFile::Exists(path))
        return KaPath(path);
    // With variant lookup on, only the exact path counts, so a missing file gives an empty path.
    if (variantLookupOn())
        return KaPath();
    const KaPath requested(path);
    const KaString folder = requested.directory();
    const KaString file = requested.fileName();
    // Example: "gfx/title.bmp" with language "fr" tries "gfx/fr/title.bmp", then
    // "gfx/en/title.bmp".
    const KaString candidates[] = {folder + KaCore::instance()->language() + "/" + file, folder + "en/" + file};
    for (const KaString& candidate : candidates)
        if (KaFile::Exists(candidate))
            return KaPath(candidate);
    return KaPath();
}

void KaResourceManager::loadAndRegister(KaResource* resource, const KaString& path)
{
    if (!resource->load(path)) {
        logMessage("[KaResourceManager::getResource] Failed to load \"%s\".\n", logValue(path).c_str());
        // A load that named the resource keeps that name; otherwise the requested path is used, so
        // later getResource calls find it.
        if (resource->hasDefaultName())
            resource->setName(path);
    }
    add(resource);
}
