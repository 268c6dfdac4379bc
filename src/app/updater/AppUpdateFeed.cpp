/*
 * Decodes the update feed's JSON and decides whether its release is newer than the running
 * application. Decoding throws on a version that cannot be read, while the comparison answers
 * false for one. Versions are compared number by number, and the build only breaks a tie.
 */
#include "app/updater/AppUpdateFeed.h"

#include "support/Json.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace oxa {
namespace {

// "1.4.2" as its numbers; none unless every part is a decimal number.
std::optional<std::vector<long>> versionNumbers(std::string_view text) {
    std::vector<long> numbers;
    while (true) {
        const std::size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        long number = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        // Each part must be used up to its end: "1.4b" fails on the left-over letter, "1..2" and
        // "1." on an empty part, and a number too large for long on the error code.
        if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        numbers.push_back(number);
        if (dot == std::string_view::npos) return numbers;
        text.remove_prefix(dot + 1);
    }
}

std::optional<long> buildNumber(std::string_view text) {
    long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

} // namespace

AppUpdateFeed decodeAppUpdateFeed(std::string_view text) {
    const Json document = json::parse(text);
    json::requireObject(document);
    AppUpdateFeed feed{json::required<std::string>(document, "version"), json::optional<std::string>(document, "build"),
                       json::required<std::string>(document, "download_url"),
                       json::optional<std::string>(document, "release_notes")};
    // Parsed only as a check; the feed keeps the version as text.
    if (!versionNumbers(feed.version))
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "version", "Not a version number.");
    return feed;
}

bool isNewerRelease(const AppUpdateFeed& release, std::string_view currentVersion, std::string_view currentBuild) {
    const auto newer = versionNumbers(release.version);
    const auto current = versionNumbers(currentVersion);
    if (!newer || !current) return false;
    const std::size_t count = std::max(newer->size(), current->size());
    for (std::size_t i = 0; i < count; ++i) {
        // A missing part counts as 0, so 1.4 equals 1.4.0 and is older than 1.4.1. Comparing
        // numbers, not text, puts 1.10 above 1.9.
        const long a = i < newer->size() ? (*newer)[i] : 0;
        const long b = i < current->size() ? (*current)[i] : 0;
        if (a != b) return a > b;
    }
    // Reached only when the versions are equal; a release without a build is then not newer.
    if (!release.build) return false;
    const auto newerBuild = buildNumber(*release.build);
    const auto currentBuildNumber = buildNumber(currentBuild);
    // Both builds must be whole numbers, and an equal build is not newer.
    return newerBuild && currentBuildNumber && *newerBuild > *currentBuildNumber;
}

} // namespace oxa
