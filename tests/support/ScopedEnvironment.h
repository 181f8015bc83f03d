#pragma once
#include <string>
#include <utility>
#include <vector>

namespace test {

// Sets or removes environment variables for the lifetime of the object and
// puts the previous values back afterwards (for HOME, XDG_CONFIG_HOME...).
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void set(const std::string& name, const std::string& value);
    void unset(const std::string& name);

private:
    void remember(const std::string& name);

    struct Saved {
        std::string name;
        bool present;
        std::string value;
    };
    std::vector<Saved> m_saved;
};

} // namespace test
