/*
 * Loads and saves account preferences as one pretty-printed JSON file.
 */
#include "infrastructure/settings/FileAccountPreferencesStore.h"

#include "support/Files.h"

namespace oxa {

AccountPreferences FileAccountPreferencesStore::load() {
    std::string bytes;
    try {
        bytes = readWholeFile(fileURL_);
    } catch (const FileError& error) {
        // Only a missing file means defaults; other read errors and malformed JSON reach the
        // caller, so damaged preferences are not mistaken for a first start.
        if (error.code() == std::errc::no_such_file_or_directory) return AccountPreferences::defaults();
        throw;
    }
    return json::decode<AccountPreferences>(json::parse(bytes));
}

void FileAccountPreferencesStore::save(const AccountPreferences& preferences) {
    createDirectories(fileURL_.parent_path());
    writeFileAtomically(fileURL_, json::dumpPretty(json::encode(preferences)));
}

} // namespace oxa
