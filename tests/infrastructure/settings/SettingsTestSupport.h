#pragma once

// Shared by the settings tests: a temporary account folder, and a preferences store whose
// writes can be made to fail as a full disk would.

#include "infrastructure/settings/FileAccountPreferencesStore.h"
#include "support/Files.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace oxa::testing {

class TemporaryAccountFolder {
public:
    TemporaryAccountFolder() {
        char pattern[] = "/tmp/oxa-settings-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
    }
    ~TemporaryAccountFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TemporaryAccountFolder(const TemporaryAccountFolder&) = delete;
    TemporaryAccountFolder& operator=(const TemporaryAccountFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path preferencesFile() const { return root_ / FileAccountPreferencesStore::fileName; }
    bool hasPreferencesFile() const { return std::filesystem::exists(preferencesFile()); }
    std::string preferencesText() const { return readWholeFile(preferencesFile()); }
    Json preferencesJSON() const { return json::parse(preferencesText()); }
    void writePreferences(const std::string& text) const { writeFileAtomically(preferencesFile(), text); }

private:
    std::filesystem::path root_;
};

// The real file store, with a switch that makes every save fail before writing.
class FailableFileStore final : public AccountPreferencesStoring {
public:
    explicit FailableFileStore(std::filesystem::path file) : store_(std::move(file)) {}

    bool failWrites = false;
    int saves = 0;

    AccountPreferences load() override { return store_.load(); }
    void save(const AccountPreferences& preferences) override {
        if (failWrites)
            throw FileError(std::make_error_code(std::errc::no_space_on_device), store_.fileURL(), "Could not write");
        store_.save(preferences);
        ++saves;
    }

    static std::string failureText(const std::filesystem::path& file) {
        return FileError(std::make_error_code(std::errc::no_space_on_device), file, "Could not write").what();
    }

private:
    FileAccountPreferencesStore store_;
};

} // namespace oxa::testing
