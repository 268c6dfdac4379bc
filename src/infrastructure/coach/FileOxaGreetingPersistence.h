#pragma once

#include "application/coach/layer/OxaGreetingPersisting.h"

#include <filesystem>

namespace oxa {

// Keeps the greeting markers in one small JSON file ("greeting.json" in the account's coach
// folder; the caller chooses the path). Nothing is cached: every load reads the file, every
// save replaces it atomically, so a load never sees half a file.
class FileOxaGreetingPersistence final : public OxaGreetingPersisting {
public:
    // Touches nothing on disk.
    explicit FileOxaGreetingPersistence(std::filesystem::path url);

    const std::filesystem::path& url() const { return url_; }

    // Any read or decoding failure gives both markers absent, as on a first run.
    OxaGreetingMarkers load() override;
    // A failure leaves the previous file as it was and writes one line to standard error.
    void save(const OxaGreetingMarkers& markers) override;

private:
    const std::filesystem::path url_;
};

} // namespace oxa
