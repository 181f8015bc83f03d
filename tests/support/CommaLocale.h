#pragma once
#include <string>

namespace test {

// Switches the process's numeric locale (LC_NUMERIC) to de_DE.UTF-8, whose decimal separator
// is a comma, for the object's lifetime; the locale is the one the build makes for the tests
// (KA_TEST_LOCALE_DIR), so it does not depend on what the machine has installed. error() is
// empty when the switch worked, else says why it did not; a test asserts on it rather than
// skipping.
class ScopedCommaLocale {
public:
    ScopedCommaLocale();
    ~ScopedCommaLocale();
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

    const std::string& error() const { return m_error; }

private:
    std::string m_previous;
    std::string m_error;
};

} // namespace test
