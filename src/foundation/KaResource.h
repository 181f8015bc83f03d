#pragma once
#include "foundation/KaObject.h"
#include "foundation/KaPath.h"
#include "foundation/KaReferencesCounter.h"

#include <cstdint>

// A named, reference-counted object that loads itself from a path. It starts
// with a unique default name (a 16-digit upper-case hexadecimal counter) that
// its load normally replaces with the requested path. Shared through
// KaIntrusivePtr; it leaves the resource manager's registry when it dies.
class KaResource : public KaReferencesCounter, public KaObject {
public:
    KaResource();
    ~KaResource() override;

    const KaPath& name() const { return m_name; }
    // Takes the text as it is, without normalising.
    void setName(const KaString& name);
    // True until setName is first called.
    bool hasDefaultName() const { return m_defaultName; }

    // Loads the resource; false when it could not. Loads set the name.
    virtual bool load(const KaString& path) = 0;

private:
    KaPath m_name;
    bool m_defaultName = true;
};
