/*
 * Switches LC_NUMERIC to a comma-decimal locale from the test locale folder while the object
 * lives, and puts the earlier locale back at destruction.
 */
#include "support/CommaLocale.h"

#include "support/ScopedEnvironment.h"

#include <clocale>
#include <cstring>

namespace test {

ScopedCommaLocale::ScopedCommaLocale()
{
    // Copied at once, since the next setlocale call may overwrite the returned text.
    m_previous = std::setlocale(LC_NUMERIC, nullptr);
    {
        // The C library reads LOCPATH when it loads a locale, and only then.
        ScopedEnvironment environment;
        environment.set("LOCPATH", KA_TEST_LOCALE_DIR);
        if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
            m_error = "the locale de_DE.UTF-8 cannot be loaded from " KA_TEST_LOCALE_DIR;
            return;
        }
    }
    if (std::strcmp(std::localeconv()->decimal_point, ",") != 0)
        m_error = std::string("de_DE.UTF-8 has the decimal separator \"") + std::localeconv()->decimal_point + "\"";
}

ScopedCommaLocale::~ScopedCommaLocale()
{
    std::setlocale(LC_NUMERIC, m_previous.c_str());
}

} // namespace test
