#pragma once

#include "domain/identity/PokerIdentity.h"
#include "support/Json.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The hand-history folder of one identity.
struct PokerImportSource {
    PokerIdentityID pokerIdentityID;
    // Opaque bytes that re-open the folder on platforms with persisted folder grants. Linux
    // has none, so the folder is found again by `directoryPath`; the bytes are kept so that
    // preferences written elsewhere survive a round trip.
    std::optional<std::string> directoryBookmark;
    std::optional<std::string> directoryPath;

    friend bool operator==(const PokerImportSource&, const PokerImportSource&) = default;
};

// "directoryBookmark" is Base64 text; it and "directoryPath" are left out when absent.
void to_json(Json& json, const PokerImportSource& source);
void from_json(const Json& json, PokerImportSource& source);

namespace PokerImportSourceStore {

// The key of the account preferences file that holds the import sources.
inline constexpr const char* importSourcesKey = "pokerImportSources";

// Reads an account's import sources from its preferences file: no file gives an empty list,
// a top level that is not an object throws CorruptFileError, a missing key gives an empty
// list; read errors (FileError) and decoding errors (JsonDecodingError) reach the caller.
std::vector<PokerImportSource> loadImportSources(const std::filesystem::path& preferencesFile);

} // namespace PokerImportSourceStore

} // namespace oxa
