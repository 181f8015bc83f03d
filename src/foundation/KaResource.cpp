/*
 * Gives each resource a unique default name from a global counter, and unregisters it from the
 * manager on destruction.
 */
#include "foundation/KaResource.h"

#include "foundation/KaResourceManager.h"

namespace {

uint64_t g_resourceCounter = 0;

} // namespace

KaResource::KaResource()
{
    static const char digits[] = "0123456789ABCDEF";
    char text[17];
    for (int i = 0; i < 16; ++i)
        text[i] = digits[(g_resourceCounter >> (60 - 4 * i)) & 0xF];
    text[16] = '\0';
    ++g_resourceCounter;
    static_cast<KaString&>(m_name) = text;
}

KaResource::~KaResource()
{
    KaResourceManager::instance()->remove(this);
}

void KaResource::setName(const KaString& name)
{
    static_cast<KaString&>(m_name) = name;
    m_defaultName = false;
}
