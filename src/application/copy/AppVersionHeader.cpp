/*
 * Builds the version text for the request header: appVersionText passes the build's constants to
 * value, which trims and joins them.
 */
#include "application/copy/AppVersionHeader.h"

#include "support/BuildInfo.h"
#include "support/Text.h"

namespace oxa::AppVersionHeader {

std::string value(const std::optional<std::string>& shortVersion, const std::optional<std::string>& build) {
    const std::string version = shortVersion ? text::trimSpacesTabs(*shortVersion) : std::string();
    const std::string buildText = build ? text::trimSpacesTabs(*build) : std::string();
    if (!version.empty() && buildText.empty()) return version;
    // The build text cannot be empty here, because the line above has already returned for that
    // case.
    if (!version.empty()) return version + " (" + buildText + ")";
    if (!buildText.empty()) return buildText;
    return "0";
}

} // namespace oxa::AppVersionHeader

namespace oxa {

std::string appVersionText() {
    const auto present = [](const char* text) -> std::optional<std::string> {
        // An empty constant counts as absent; the pointer itself must not be null.
        if (*text == '\0') return std::nullopt;
        return std::string(text);
    };
    return AppVersionHeader::value(present(buildinfo::shortVersion), present(buildinfo::build));
}

} // namespace oxa
