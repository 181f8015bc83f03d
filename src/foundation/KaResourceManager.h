#pragma once
#include "foundation/KaArray.h"
#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaResource.h"
#include "foundation/KaSingleton.h"

#include <cstring>

// The registry through which pictures, palettes, textures and fonts are
// shared by name. It holds no references: a resource stays registered while
// someone holds it and unregisters itself when it dies. Lookups are linear,
// newest first, and compare names byte for byte. Main thread only.
class KaResourceManager {
public:
    KaResourceManager() = default;
    virtual ~KaResourceManager() = default;
    KaResourceManager(const KaResourceManager&) = delete;
    KaResourceManager& operator=(const KaResourceManager&) = delete;

    static KaResourceManager* instance() { return KaSingleton<KaResourceManager>::instance(); }

    // Registers at the front, so that it is found before older namesakes.
    void add(KaResource* resource);
    // Unregisters the first entry that is this pointer; nothing when absent.
    void remove(KaResource* resource);
    bool exists(const KaString& name) const;
    unsigned count() const { return m_resources.count(); }

    // The newest registered resource of type T named path. When there is
    // none: a new T loaded from path when the file exists at the path, in the
    // language sub-folder beside it or in "en" (null otherwise). A load that
    // fails is logged; the resource is still returned, registered under the
    // requested path, so later requests share it instead of loading again.
    template <class T>
    KaIntrusivePtr<T> getResource(const KaString& path);

    // The first of path, <folder><language>/<file> and <folder>en/<file> that
    // names an existing file; empty when none does. Loaders share this rule.
    // While the core's variant lookup is on, only the path itself is tried.
    static KaPath localizedPath(const KaString& path);

private:
    template <class T>
    T* find(const KaString& name) const;
    void loadAndRegister(KaResource* resource, const KaString& path);
    static bool variantLookupOn();

    KaArray<KaResource*> m_resources;
};

template <class T>
T* KaResourceManager::find(const KaString& name) const
{
    for (KaResource* resource : m_resources) {
        if (std::strcmp(resource->name().c_str(), name.c_str()) != 0)
            continue;
        // A namesake of another type is not what was asked for.
        if (T* typed = dynamic_cast<T*>(resource))
            return typed;
    }
    return nullptr;
}

template <class T>
KaIntrusivePtr<T> KaResourceManager::getResource(const KaString& path)
{
    if (T* found = find<T>(path))
        return KaIntrusivePtr<T>(found);
    if (!variantLookupOn() && localizedPath(path).size() == 0)
        return KaIntrusivePtr<T>();
    T* created = new T;
    KaIntrusivePtr<T> held(created);
    loadAndRegister(created, path);
    return held;
}
