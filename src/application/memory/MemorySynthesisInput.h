#pragma once

#include "domain/identity/AnalysisScope.h"
#include "domain/memory/UserMemory.h"
#include "support/Uuid.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// What one memory dreaming pass hands to the coach service. The application fills it from
// the memory-input window: nothing older than the last reset of the memory inputs is sent.
struct MemorySynthesisInput {
    // The part of a remembered fact that the coach service is shown.
    struct ExistingMemory {
        Uuid id;
        MemoryCategory category = MemoryCategory::tendencies;
        std::optional<std::string> key;
        std::string content;
        MemoryProvenance::Source source = MemoryProvenance::Source::systemDerived;

        static ExistingMemory of(const UserMemory& memory) {
            return {memory.id, memory.category, memory.key, memory.content, memory.provenance.source};
        }
        friend bool operator==(const ExistingMemory&, const ExistingMemory&) = default;
    };

    std::string heroUsername;
    std::vector<std::string> recentChat;
    std::vector<std::string> recentActivity;  // "title: body" of recent observations
    std::vector<std::string> profileContext;  // at most the "Top current leaks: " line
    std::vector<ExistingMemory> existingMemories;
    std::vector<ExistingMemory> suppressedMemories; // recently dismissed: never proposed again
    // Decides which memories the run may touch.
    std::optional<AnalysisScope> scope;

    friend bool operator==(const MemorySynthesisInput&, const MemorySynthesisInput&) = default;
};

} // namespace oxa
