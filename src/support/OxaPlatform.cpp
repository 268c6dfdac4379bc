/*
 * Binds each platform to its stored string through one table, which serves both directions so that
 * writing and reading agree.
 */
#include "support/OxaPlatform.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// A platform without a row would get an empty raw value.
constexpr raw::Table<OxaPlatform, 3> platformTable{{
    {OxaPlatform::macos, "macos"},
    {OxaPlatform::windows, "windows"},
    {OxaPlatform::linux, "linux"},
}};
} // namespace

std::string_view rawValue(OxaPlatform platform) { return raw::valueOf(platformTable, platform); }
std::optional<OxaPlatform> oxaPlatformFromRaw(std::string_view raw) { return raw::caseOf(platformTable, raw); }
OXA_RAW_VALUE_CODERS(OxaPlatform, platformTable, "OxaPlatform")

} // namespace oxa
