#pragma once

#include "domain/memory/UserMemory.h"
#include "support/Uuid.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// One change to the remembered facts that the coach service proposes; the dreamer decides
// whether it is applied.
struct MemoryMutation {
    enum class Operation { add, update, supersede, expire, confirm };
    // What a proposal rests on: only a recent statement of the player may change what the
    // player stated.
    enum class Evidence { recentUserStatement, recentActivity, mixed };

    Operation op = Operation::add;
    MemoryCategory category = MemoryCategory::tendencies;
    std::optional<std::string> key;
    std::string content; // as proposed, untrimmed
    std::optional<std::string> structuredValue;
    double confidence = 0;
    Evidence evidence = Evidence::mixed;
    std::optional<std::string> note;
    std::optional<Uuid> targetID;

    friend bool operator==(const MemoryMutation&, const MemoryMutation&) = default;
};

// "add", "update", "supersede", "expire", "confirm"; matched exactly.
std::string_view rawValue(MemoryMutation::Operation op);
std::optional<MemoryMutation::Operation> memoryMutationOperationFromRaw(std::string_view raw);
// "recent_user_statement", "recent_activity", "mixed"; matched exactly.
std::string_view rawValue(MemoryMutation::Evidence evidence);
std::optional<MemoryMutation::Evidence> memoryMutationEvidenceFromRaw(std::string_view raw);

} // namespace oxa
