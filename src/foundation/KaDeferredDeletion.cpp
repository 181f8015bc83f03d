#include "foundation/KaDeferredDeletion.h"

#include "foundation/KaArray.h"
#include "foundation/KaObject.h"

namespace {

// Built on first use, so code running during static initialisation may already queue.
// Objects still queued at exit are not deleted.
KaArray<KaObject*>& deferredList()
{
    static KaArray<KaObject*> list;
    return list;
}

// Entries below this index have already been deleted by the running drain.
unsigned g_drainPosition = 0;

} // namespace

void queueDeferredDeletion(KaObject* object)
{
    KaArray<KaObject*>& list = deferredList();
    if (object) {
        const KaArray<KaObject*>& entries = list;
        for (unsigned i = g_drainPosition; i < entries.count(); ++i) {
            if (entries[i] == object)
                return;
        }
    }
    list.append(object);
}

void deleteDeferredObjects()
{
    KaArray<KaObject*>& list = deferredList();
    for (g_drainPosition = 0; g_drainPosition < list.count();) {
        KaObject* object = list[g_drainPosition];
        ++g_drainPosition;
        delete object;
    }
    g_drainPosition = 0;
    list.resize(0);
}

unsigned deferredObjectCount()
{
    return deferredList().count();
}
