#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The newest release as our update feed ("v1/app/update-feed" on the service) describes it:
// {"version": "0.2.0", "build": "42", "download_url": "https://...", "release_notes": "..."};
// "build" and "release_notes" may be missing or null. The application only tells the player;
// installing is left to the system's package manager or the download page.
struct AppUpdateFeed {
    std::string version;
    std::optional<std::string> build;
    std::string downloadURL;
    std::optional<std::string> releaseNotes;

    friend bool operator==(const AppUpdateFeed&, const AppUpdateFeed&) = default;
};

// Reads the feed's JSON text; throws JsonDecodingError when it is not one, lacks the version or
// the download address, or the version is not dotted numbers ("1.4" or "1.4.2").
AppUpdateFeed decodeAppUpdateFeed(std::string_view text);

// Whether the release is newer than this build: versions compared number by number (missing
// numbers count as 0), then, on equal versions, builds compared as numbers when both are.
bool isNewerRelease(const AppUpdateFeed& release, std::string_view currentVersion, std::string_view currentBuild);

} // namespace oxa
