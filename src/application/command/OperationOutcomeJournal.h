#pragma once

#include "support/Clock.h"
#include "support/Date.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The durable record of the app commands the coach issued, by the coach's operation id: the
// command, whether it is running, completed or failed, its result sentence and when the record
// last changed. Kept in the account folder ("oxa-operations.json"), read once at creation and
// rewritten whole on every change. Holds the newest `capacity` operations, dropping the oldest
// first recorded. Never reports a failure: a missing or damaged file reads as an empty journal
// and a write that fails leaves the journal in memory as it is. Main thread only.
class OperationOutcomeJournal {
public:
    static constexpr std::size_t defaultCapacity = 256;
    static constexpr const char* fileName = "oxa-operations.json";

    struct Entry {
        std::string commandName; // as in the command vocabulary, "open_leak"
        std::string state;       // "running", "completed" or "failed"
        std::optional<std::string> result; // absent while running
        Date updatedAt;

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // Without a storage path the journal lives in memory only. Reads the file at once.
    explicit OperationOutcomeJournal(std::optional<std::filesystem::path> storageURL,
                                     std::size_t capacity = defaultCapacity,
                                     std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());

    const std::optional<std::filesystem::path>& storageURL() const { return storageURL_; }
    std::size_t capacity() const { return capacity_; }
    const std::map<std::string, Entry>& entries() const { return entries_; }
    // Operation ids in the order they were first recorded, oldest first.
    const std::vector<std::string>& order() const { return order_; }
    Date now() const { return clock_->now(); }

    // Replaces the journal in memory with the file's contents.
    void load();
    // Stores the entry under the id (a known id keeps its place) and writes the file.
    void record(const std::string& operationID, Entry entry);
    // Finishes a known record with the sentence; an unknown (evicted, cleared) id is ignored.
    void complete(const std::string& operationID, const std::string& result, bool failed);
    // Forgets every record and writes the empty journal.
    void clear();
    void persist() const;

private:
    std::optional<std::filesystem::path> storageURL_;
    std::size_t capacity_;
    std::shared_ptr<const Clock> clock_;
    std::map<std::string, Entry> entries_;
    std::vector<std::string> order_;
};

} // namespace oxa
