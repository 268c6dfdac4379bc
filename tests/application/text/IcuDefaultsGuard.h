#pragma once

#include <memory>
#include <string>
#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace oxa::testing {

// Sets ICU's default locale and time zone (what the app reads as the user's settings) for
// one test, and puts the previous ones back afterwards.
class IcuDefaultsGuard {
public:
    IcuDefaultsGuard(const char* locale, const char* zone)
        : locale_(icu::Locale::getDefault()), zone_(icu::TimeZone::createDefault()) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(locale), status);
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)));
    }
    ~IcuDefaultsGuard() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(locale_, status);
        icu::TimeZone::adoptDefault(zone_.release());
    }
    IcuDefaultsGuard(const IcuDefaultsGuard&) = delete;
    IcuDefaultsGuard& operator=(const IcuDefaultsGuard&) = delete;

private:
    icu::Locale locale_;
    std::unique_ptr<icu::TimeZone> zone_;
};

} // namespace oxa::testing
