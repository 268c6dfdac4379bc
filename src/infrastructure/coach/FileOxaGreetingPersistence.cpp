#include "infrastructure/coach/FileOxaGreetingPersistence.h"

#include "support/Files.h"

#include <cstdio>

namespace oxa {

FileOxaGreetingPersistence::FileOxaGreetingPersistence(std::filesystem::path url) : url_(std::move(url)) {}

OxaGreetingMarkers FileOxaGreetingPersistence::load() {
    try {
        return json::decode<OxaGreetingMarkers>(json::parse(readWholeFile(url_)));
    } catch (const std::exception&) {
        return {};
    }
}

void FileOxaGreetingPersistence::save(const OxaGreetingMarkers& markers) {
    try {
        if (url_.has_parent_path()) createDirectories(url_.parent_path());
        writeFileAtomically(url_, json::dump(json::encode(markers)));
    } catch (const std::exception&) {
        // The markers are a convenience; the only trace of a failed save is this one line.
        std::fputs("Could not save OXA greeting state.\n", stderr);
    }
}

} // namespace oxa
