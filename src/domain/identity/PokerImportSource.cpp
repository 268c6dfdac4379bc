/*
 * Converts import sources to and from JSON and loads an account's list from its preferences file.
 * Loading reads the whole file, parses it, finds one key and decodes the list below it, which uses
 * from_json for the entries. A missing file or key means no sources, while other failures throw.
 */
#include "domain/identity/PokerImportSource.h"

#include "support/Base64.h"
#include "support/CorruptFileError.h"
#include "support/Files.h"

namespace oxa {

// The bookmark travels as Base64 text, so the coders are written by hand.
void to_json(Json& json, const PokerImportSource& source) {
    json = Json::object();
    json["pokerIdentityID"] = json::encode(source.pokerIdentityID);
    if (source.directoryBookmark) json["directoryBookmark"] = base64::encode(*source.directoryBookmark);
    json::putOptional(json, "directoryPath", source.directoryPath);
}

void from_json(const Json& json, PokerImportSource& source) {
    // Decoding fills a local first, so source keeps its old value when a required key is missing
    // or the Base64 is bad.
    PokerImportSource decoded;
    decoded.pokerIdentityID = json::required<PokerIdentityID>(json, "pokerIdentityID");
    if (auto text = json::optional<std::string>(json, "directoryBookmark")) {
        auto bytes = base64::decode(*text);
        if (!bytes)
            throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "directoryBookmark",
                                    "Encountered Data is not valid Base64.");
        decoded.directoryBookmark = std::move(*bytes);
    }
    decoded.directoryPath = json::optional<std::string>(json, "directoryPath");
    source = std::move(decoded);
}

namespace PokerImportSourceStore {

std::vector<PokerImportSource> loadImportSources(const std::filesystem::path& preferencesFile) {
    std::string bytes;
    try {
        bytes = readWholeFile(preferencesFile);
    } catch (const FileError& error) {
        // Only a missing file counts as having no sources; one that exists but cannot be read must
        // not look like an empty list.
        if (error.code() == std::errc::no_such_file_or_directory) return {};
        throw;
    }
    const Json document = json::parse(bytes);
    if (!document.is_object()) throw CorruptFileError(preferencesFile);
    const Json* sources = json::find(document, importSourcesKey);
    if (!sources) return {};
    try {
        return json::decode<std::vector<PokerImportSource>>(*sources);
    } catch (const JsonDecodingError& error) {
        // Decoding began below the key, so the key is added to the error here.
        throw error.prefixed(importSourcesKey);
    }
}

} // namespace PokerImportSourceStore

} // namespace oxa
