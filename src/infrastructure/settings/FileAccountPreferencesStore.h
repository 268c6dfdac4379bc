#pragma once

#include "application/settings/AccountPreferences.h"

#include <filesystem>

namespace oxa {

// The account's "preferences.json": UTF-8 JSON, pretty-printed with sorted keys, replaced
// atomically on every save. No file reads as the defaults and is not created by reading.
// One store and one writer per account, on the caller's thread.
class FileAccountPreferencesStore final : public AccountPreferencesStoring {
public:
    static constexpr const char* fileName = "preferences.json";

    explicit FileAccountPreferencesStore(std::filesystem::path fileURL) : fileURL_(std::move(fileURL)) {}

    const std::filesystem::path& fileURL() const { return fileURL_; }

    // Throws FileError or JsonDecodingError; the file is never repaired here.
    AccountPreferences load() override;
    // Creates the folder when missing. Throws FileError or JsonEncodingError; a failed write
    // leaves the old file intact.
    void save(const AccountPreferences& preferences) override;

private:
    std::filesystem::path fileURL_;
};

} // namespace oxa
