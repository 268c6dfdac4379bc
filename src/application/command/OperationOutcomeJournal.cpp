#include "application/command/OperationOutcomeJournal.h"

#include "support/Files.h"
#include "support/Json.h"
#include "support/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace oxa {

namespace {

// The file's dates are plain numbers: seconds since 2001-01-01 UTC, with fraction.
OperationOutcomeJournal::Entry decodeEntry(const Json& value) {
    json::requireObject(value);
    OperationOutcomeJournal::Entry entry;
    entry.commandName = json::asString(json::require(value, "commandName"));
    entry.state = json::asString(json::require(value, "state"));
    if (const Json* result = json::find(value, "result")) entry.result = json::asString(*result);
    entry.updatedAt = Date{json::asDouble(json::require(value, "updatedAt"))};
    return entry;
}

} // namespace

OperationOutcomeJournal::OperationOutcomeJournal(std::optional<std::filesystem::path> storageURL, std::size_t capacity,
                                                 std::shared_ptr<const Clock> clock)
    : storageURL_(std::move(storageURL)), capacity_(capacity), clock_(std::move(clock)) {
    load();
}

void OperationOutcomeJournal::load() {
    if (!storageURL_) return;
    std::map<std::string, Entry> entries;
    std::vector<std::string> order;
    try {
        const Json document = json::parse(readWholeFile(*storageURL_));
        json::requireObject(document);
        const Json& storedEntries = json::require(document, "entries");
        const Json& storedOrder = json::require(document, "order");
        json::requireObject(storedEntries);
        json::requireArray(storedOrder);
        for (const auto& [id, value] : storedEntries.items()) entries.emplace(id, decodeEntry(value));
        for (const Json& id : storedOrder) order.push_back(json::asString(id));
    } catch (const std::exception&) {
        // Missing, unreadable or damaged: the journal starts empty and the next write replaces it.
        return;
    }
    // An id without a record cannot be completed or evicted meaningfully; a record without an
    // id stays, though nothing will ever evict it.
    std::erase_if(order, [&](const std::string& id) { return !entries.contains(id); });
    entries_ = std::move(entries);
    order_ = std::move(order);
}

void OperationOutcomeJournal::record(const std::string& operationID, Entry entry) {
    if (!entries_.contains(operationID)) {
        order_.push_back(operationID);
        while (order_.size() > capacity_) {
            entries_.erase(order_.front());
            order_.erase(order_.begin());
        }
    }
    entries_[operationID] = std::move(entry);
    persist();
}

void OperationOutcomeJournal::complete(const std::string& operationID, const std::string& result, bool failed) {
    const auto found = entries_.find(operationID);
    if (found == entries_.end()) return;
    Entry entry = found->second;
    entry.state = failed ? "failed" : "completed";
    entry.result = result;
    entry.updatedAt = clock_->now();
    record(operationID, std::move(entry));
}

void OperationOutcomeJournal::clear() {
    entries_.clear();
    order_.clear();
    persist();
}

void OperationOutcomeJournal::persist() const {
    if (!storageURL_) return;
    std::string text;
    try {
        // Each entry's members in a fixed order; the order of the entries carries no meaning.
        nlohmann::ordered_json entries = nlohmann::ordered_json::object();
        for (const auto& [id, entry] : entries_) {
            if (!std::isfinite(entry.updatedAt.secondsSinceReferenceDate))
                throw JsonEncodingError("updatedAt is not a finite number");
            nlohmann::ordered_json value = nlohmann::ordered_json::object();
            value["commandName"] = entry.commandName;
            value["state"] = entry.state;
            if (entry.result) value["result"] = *entry.result;
            value["updatedAt"] = entry.updatedAt.secondsSinceReferenceDate;
            entries[id] = std::move(value);
        }
        nlohmann::ordered_json document = nlohmann::ordered_json::object();
        document["entries"] = std::move(entries);
        document["order"] = order_;
        text = document.dump();
    } catch (const std::exception&) {
        return;
    }
    try {
        writeFileAtomically(*storageURL_, text);
    } catch (const std::exception& error) {
        // The journal in memory stays as it is; the next change tries the file again.
        log::category("OperationOutcomeJournal")->warn("could not write the operation journal: {}", error.what());
    }
}

} // namespace oxa
