#pragma once

#include "support/Date.h"
#include "support/Uuid.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The learning activities the local usage log records; each is stored as its case name.
enum class UsageEventKind { drillStarted, drillCompleted, lessonStarted, lessonCompleted, botSessionStarted, oxaLiveStarted };

std::string_view rawValue(UsageEventKind kind);
std::optional<UsageEventKind> usageEventKindFromRaw(std::string_view raw);

// One entry of the usage log.
struct UsageEvent {
    Uuid id;
    UsageEventKind kind = UsageEventKind::drillStarted;
    std::optional<std::string> subjectId;
    Date occurredAt;
    std::optional<std::string> metadataJSON; // stored and returned unchanged

    friend bool operator==(const UsageEvent&, const UsageEvent&) = default;
};

class UsageEventRepository {
public:
    virtual ~UsageEventRepository() = default;

    // Replaces a stored event with the same id.
    virtual void recordUsageEvent(const UsageEvent& event) = 0;
    // Newest first; every event when no kind is given.
    virtual std::vector<UsageEvent> fetchUsageEvents(std::optional<UsageEventKind> kind) = 0;
    virtual int64_t countUsageEvents(UsageEventKind kind) = 0;
};

} // namespace oxa
