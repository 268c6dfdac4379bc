#pragma once

#include "application/repositories/UsageEventRepository.h"

#include <map>
#include <optional>
#include <string>

namespace oxa {

// Writes one training milestone to the account's local usage log. Returns at once and never
// throws: recording can neither delay nor fail the operation that records.
class UsageRecording {
public:
    virtual ~UsageRecording() = default;
    virtual void record(UsageEventKind kind, std::optional<std::string> subjectId,
                        std::optional<std::map<std::string, std::string>> metadata) = 0;
};

} // namespace oxa
