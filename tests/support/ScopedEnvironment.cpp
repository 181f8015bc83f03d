/*
 * Saves each variable's earlier state before set or unset changes it, and the destructor restores
 * the saved entries newest first, so a variable changed twice ends with the value it had before
 * the first change.
 */
#include "support/ScopedEnvironment.h"

#include <cstdlib>

namespace test {

ScopedEnvironment::~ScopedEnvironment()
{
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->present)
            setenv(it->name.c_str(), it->value.c_str(), 1);
        else
            unsetenv(it->name.c_str());
    }
}

void ScopedEnvironment::remember(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    // A missing variable is saved as absent rather than as an empty value, so the destructor
    // removes it again instead of setting it to "".
    m_saved.push_back({name, value != nullptr, value ? value : ""});
}

void ScopedEnvironment::set(const std::string& name, const std::string& value)
{
    remember(name);
    setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnvironment::unset(const std::string& name)
{
    remember(name);
    unsetenv(name.c_str());
}

} // namespace test
