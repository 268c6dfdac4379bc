#pragma once

// The plain values that travel along an import: from the parsed text of one file to the
// summary of a folder scan.

#include "application/import/CanonicalHandBundle.h"
#include "application/import/IngestionProvenance.h"
#include "domain/hand/GameFormat.h"
#include "domain/hand/ParsedHand.h"
#include "domain/session/Session.h"
#include "support/Uuid.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oxa {

// The duplicate key of a hand: a hand number is stored once per site. Compared exactly, so
// the same site written in another letter case is another key.
struct CanonicalHandIdentity {
    std::string site;
    std::string handNumber;

    friend bool operator==(const CanonicalHandIdentity&, const CanonicalHandIdentity&) = default;
};

} // namespace oxa

template <>
struct std::hash<oxa::CanonicalHandIdentity> {
    size_t operator()(const oxa::CanonicalHandIdentity& identity) const noexcept {
        const size_t site = std::hash<std::string>{}(identity.site);
        return site ^ (std::hash<std::string>{}(identity.handNumber) + 0x9e3779b97f4a7c15ULL + (site << 6) + (site >> 2));
    }
};

namespace oxa {

// One session of an import with the hands to store under it, in the order the session was
// built from.
struct CanonicalSessionBatch {
    Session session;
    std::vector<ParsedHand> hands;

    friend bool operator==(const CanonicalSessionBatch&, const CanonicalSessionBatch&) = default;
};

// What one batch import stored.
struct CanonicalImportPersistenceResult {
    std::vector<ParsedHand> insertedHands;
    std::vector<Uuid> insertedSessionIDs; // sessions that received at least one new hand, in batch order

    friend bool operator==(const CanonicalImportPersistenceResult&, const CanonicalImportPersistenceResult&) = default;
};

// The outcome of importing one hand-history text.
struct ImportResult {
    int totalHandsParsed = 0;  // hands left after the hero filter, before duplicates were removed
    int handsImported = 0;     // hands newly stored
    int duplicatesSkipped = 0; // hands of totalHandsParsed that were not stored
    // The one session that received the hands; absent when none or several were written.
    std::optional<Uuid> sessionId;
    std::set<GameFormat> importedGameFormats;
    std::vector<ParsedHand> insertedHands;
    std::vector<std::string> errors; // one line per hand block that did not parse

    friend bool operator==(const ImportResult&, const ImportResult&) = default;
};

// What the analysis after an import reports.
struct PostImportAnalysisResult {
    bool didRun = false;
    std::optional<std::string> heroUsername;
    std::vector<GameFormat> gameFormats;
    std::string message;

    friend bool operator==(const PostImportAnalysisResult&, const PostImportAnalysisResult&) = default;
};

// The outcome of a folder scan, of one file import or of a list of file imports. A
// default-constructed summary is the empty one every import starts from.
struct DirectoryScanSummary {
    int scannedFiles = 0;
    int importedFiles = 0;
    int unchangedFiles = 0;
    int skippedFiles = 0;
    int failedFiles = 0;          // each also adds a line to `errors`
    int missingHoleCardFiles = 0; // failed files whose hands lacked the hero's hole cards
    int handsImported = 0;
    int duplicatesSkipped = 0;
    int rejectedHands = 0; // hand blocks that did not parse
    std::optional<PostImportAnalysisResult> analysisResult;
    std::set<GameFormat> importedGameFormats;
    std::vector<ParsedHand> importedHands;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    // Files that failed before and, not changed since, failed again as they did: a line each,
    // as in `errors`, but kept out of them. A scan that runs by itself tells a failure once, on
    // the scan that met it; later ones count such a file as skipped and list it here, where the
    // details show it. A scan the player asks for reports it in `errors` again.
    std::vector<std::string> unchangedFailures = {};
    // The names of the files whose last hand is still being written (a table still played):
    // no failure and no file without the player's hands. Their complete hands are imported as
    // any file's; the rest is read once the poker client has finished the hand. A scan that
    // runs by itself says nothing of them; a scan the player asks for names them.
    std::vector<std::string> unfinishedFiles = {};

    // The warnings followed by the errors.
    std::vector<std::string> allMessages() const {
        std::vector<std::string> messages = warnings;
        messages.insert(messages.end(), errors.begin(), errors.end());
        return messages;
    }

    bool everyFileFailed() const { return failedFiles > 0 && importedFiles == 0 && unchangedFiles == 0; }

    friend bool operator==(const DirectoryScanSummary&, const DirectoryScanSummary&) = default;
};

} // namespace oxa
