#pragma once

#include "support/OxaJSONValue.h"
#include "application/coach/channel/OxaTurnClientMessage.h"
#include "support/Clock.h"
#include "support/Date.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

struct OxaOperationOutcome {
    OxaOperationState state = OxaOperationState::unknown;
    std::optional<OxaJSONValue> result;

    static OxaOperationOutcome unknown() { return {}; }
    friend bool operator==(const OxaOperationOutcome&, const OxaOperationOutcome&) = default;
};

// Every command the coach ran in this device session, by operation id, so that the service can
// ask how one ended, also after its connection broke. Kept whole in "operations.json" (the
// contract's coding) and rewritten atomically after each change; entries of another device
// session, or 48 hours old or more when loaded, are dropped. Read and write failures leave an
// empty or unchanged journal and are not reported. Main thread only.
class OxaOperationJournal {
public:
    static constexpr double maximumEntryAge = 172'800; // seconds
    static constexpr const char* fileName = "operations.json";

    struct Entry {
        OxaOperationState state = OxaOperationState::running;
        std::optional<OxaJSONValue> result;
        Date updatedAt;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    struct Document {
        std::string deviceSession;
        std::map<std::string, Entry> operations;
        friend bool operator==(const Document&, const Document&) = default;
    };

    // Loads the file (without one, works in memory) and saves at once, which also drops old
    // entries from the disk.
    OxaOperationJournal(std::optional<std::filesystem::path> fileURL, std::string deviceSession,
                        std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());
    // "operations.json" in the coach's data folder, or no file when that folder cannot be had.
    explicit OxaOperationJournal(std::string deviceSession);

    const std::string& deviceSession() const { return document_.deviceSession; }
    // Ascending.
    std::vector<std::string> operationIDs() const;

    // Empties the journal for that device session, and saves.
    void reset(const std::string& deviceSession);
    void markRunning(const std::string& operationID);
    void markCompleted(const std::string& operationID, std::optional<OxaJSONValue> result);
    // The result becomes {"reason": reason}.
    void markFailed(const std::string& operationID, const std::string& reason);
    OxaOperationOutcome outcome(const std::string& operationID) const;

private:
    void mark(const std::string& operationID, OxaOperationState state, std::optional<OxaJSONValue> result);
    void save() const;

    std::optional<std::filesystem::path> fileURL_;
    std::shared_ptr<const Clock> clock_;
    Document document_;
};

void to_json(Json& json, const OxaOperationJournal::Entry& entry);
void from_json(const Json& json, OxaOperationJournal::Entry& entry);
void to_json(Json& json, const OxaOperationJournal::Document& document);
void from_json(const Json& json, OxaOperationJournal::Document& document);

} // namespace oxa
