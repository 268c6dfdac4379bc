/*
 * Records the state and result of the coach's commands in a map by operation id and mirrors that
 * map to a JSON file. Construction loads what still applies and saves at once; afterwards each
 * state change goes through mark(), which replaces the entry and saves. The map in memory is what
 * answers queries, and the file is read only during construction. File errors are swallowed, so
 * callers carry on the same way with or without a working disk.
 */
#include "application/coach/channel/OxaOperationJournal.h"

#include "application/coach/channel/OxaChannelEnvironment.h"
#include "application/coach/contract/OxaContractCoding.h"
#include "support/Files.h"

namespace oxa {

void to_json(Json& json, const OxaOperationJournal::Entry& entry) {
    json = Json::object();
    json["state"] = entry.state;
    json::putOptional(json, "result", entry.result);
    json["updatedAt"] = entry.updatedAt;
}

void from_json(const Json& json, OxaOperationJournal::Entry& entry) {
    json::requireObject(json);
    entry.state = json::required<OxaOperationState>(json, "state");
    entry.result = json::optional<OxaJSONValue>(json, "result");
    entry.updatedAt = json::required<Date>(json, "updatedAt");
}

void to_json(Json& json, const OxaOperationJournal::Document& document) {
    json = Json::object();
    json["deviceSession"] = document.deviceSession;
    Json operations = Json::object();
    for (const auto& [id, entry] : document.operations) operations[id] = entry;
    json["operations"] = std::move(operations);
}

// Strict as a whole: one bad entry makes the decoding throw, and the constructor then starts with
// an empty journal instead of a partial one.
void from_json(const Json& json, OxaOperationJournal::Document& document) {
    json::requireObject(json);
    document.deviceSession = json::required<std::string>(json, "deviceSession");
    const Json& operations = json::require(json, "operations");
    json::requireObject(operations);
    document.operations.clear();
    for (const auto& [id, value] : operations.items()) {
        try {
            document.operations.emplace(id, json::decode<OxaOperationJournal::Entry>(value));
        } catch (const JsonDecodingError& error) {
            // Adds the entry's place to the error, so that it names the operation that failed to
            // decode.
            throw error.prefixed("operations." + id);
        }
    }
}

namespace {
// Having no folder becomes "no file", which the journal treats as working in memory only.
std::optional<std::filesystem::path> defaultJournalFile() {
    try {
        return OxaSupportDirectory::url() / OxaOperationJournal::fileName;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
} // namespace

OxaOperationJournal::OxaOperationJournal(std::optional<std::filesystem::path> fileURL, std::string deviceSession,
                                         std::shared_ptr<const Clock> clock)
    : fileURL_(std::move(fileURL)), clock_(std::move(clock)) {
    // Set before loading, so the journal belongs to this session whether or not the file can be
    // used. The parameter is copied, not moved, because it is compared with the stored session
    // below.
    document_.deviceSession = deviceSession;
    if (fileURL_) {
        try {
            auto stored = OxaContractCoding::decode<Document>(readWholeFile(*fileURL_));
            if (stored.deviceSession == deviceSession) {
                // Read once, so that all entries are judged against the same moment.
                const Date now = clock_->now();
                // The limit itself is already too old: an entry of 172,799 seconds is kept, one of
                // 172,800 is dropped. An entry dated in the future has a negative age and is kept.
                for (auto& [id, entry] : stored.operations)
                    if (now.secondsSince(entry.updatedAt) < maximumEntryAge) document_.operations.emplace(id, std::move(entry));
            }
        } catch (const std::exception&) {
            // Missing, unreadable or damaged: the journal starts empty and the save below replaces it.
        }
    }
    save();
}

OxaOperationJournal::OxaOperationJournal(std::string deviceSession)
    : OxaOperationJournal(defaultJournalFile(), std::move(deviceSession)) {}

std::vector<std::string> OxaOperationJournal::operationIDs() const {
    std::vector<std::string> ids;
    ids.reserve(document_.operations.size());
    for (const auto& [id, entry] : document_.operations) ids.push_back(id);
    return ids;
}

void OxaOperationJournal::reset(const std::string& deviceSession) {
    // The new document is complete before it replaces the old one, so a reference to the journal's
    // own deviceSession() may be passed in.
    document_ = Document{deviceSession, {}};
    save();
}

void OxaOperationJournal::markRunning(const std::string& operationID) {
    // Passing no result also clears the one left by an earlier run under the same id.
    mark(operationID, OxaOperationState::running, std::nullopt);
}

void OxaOperationJournal::markCompleted(const std::string& operationID, std::optional<OxaJSONValue> result) {
    mark(operationID, OxaOperationState::completed, std::move(result));
}

void OxaOperationJournal::markFailed(const std::string& operationID, const std::string& reason) {
    mark(operationID, OxaOperationState::failed, OxaJSONValue::object({{"reason", reason}}));
}

OxaOperationOutcome OxaOperationJournal::outcome(const std::string& operationID) const {
    const auto found = document_.operations.find(operationID);
    // An id that was never marked, or whose entry was dropped, is reported as unknown and not as
    // an error.
    if (found == document_.operations.end()) return OxaOperationOutcome::unknown();
    return {found->second.state, found->second.result};
}

void OxaOperationJournal::mark(const std::string& operationID, OxaOperationState state,
                               std::optional<OxaJSONValue> result) {
    // Replaces the whole entry, so state, result and time always belong together, and the age
    // counts from the latest mark. No earlier "running" entry is required.
    document_.operations[operationID] = Entry{state, std::move(result), clock_->now()};
    save();
}

// Writes the complete document each time, which is why one successful save makes up for those that
// failed before it.
void OxaOperationJournal::save() const {
    if (!fileURL_) return;
    try {
        writeFileAtomically(*fileURL_, OxaContractCoding::encode(document_));
    } catch (const std::exception&) {
        // The journal goes on in memory; the next save that works writes all of it.
    }
}

} // namespace oxa
