/*
 * Builds the memories kept about a user, decides which analysis scope each one applies to, and
 * supplies the stored strings and display texts of the memory enums. Ownership links the two main
 * steps: forScope picks it from the scope it is given, and appliesToScope later reads it to accept
 * or refuse a scope. The stored strings and the display texts are separate, so wording shown to
 * the user can change without touching stored data.
 */
#include "domain/memory/UserMemory.h"

#include "support/RawValues.h"

namespace oxa {

namespace {

// These are storage strings; the texts for people come from displayTitle, and the row order has no
// bearing on sortOrder.
constexpr raw::Table<MemoryCategory, 6> categoryTable{{{MemoryCategory::skillLevel, "skill_level"},
                                                       {MemoryCategory::goals, "goals"},
                                                       {MemoryCategory::tendencies, "tendencies"},
                                                       {MemoryCategory::preferences, "preferences"},
                                                       {MemoryCategory::mindset, "mindset"},
                                                       {MemoryCategory::logistics, "logistics"}}};

constexpr raw::Table<MemoryStatus, 3> userMemoryStatusTable{
    {{MemoryStatus::active, "active"}, {MemoryStatus::superseded, "superseded"}, {MemoryStatus::dismissed, "dismissed"}}};

// Account memories apply everywhere, scoped ones to a single identity and format, legacy ones to
// no scope; appliesToScope holds these rules.
constexpr raw::Table<MemoryOwnership, 3> ownershipTable{
    {{MemoryOwnership::account, "account"}, {MemoryOwnership::scoped, "scoped"}, {MemoryOwnership::legacy, "legacy"}}};

constexpr raw::Table<MemoryProvenance::Source, 4> userMemorySourceTable{{{MemoryProvenance::Source::onboarding, "onboarding"},
                                                               {MemoryProvenance::Source::userStated, "user_stated"},
                                                               {MemoryProvenance::Source::chatDreamed, "chat_dreamed"},
                                                               {MemoryProvenance::Source::systemDerived, "system_derived"}}};

} // namespace

std::string_view rawValue(MemoryCategory category) { return raw::valueOf(categoryTable, category); }
std::optional<MemoryCategory> memoryCategoryFromRaw(std::string_view text) { return raw::caseOf(categoryTable, text); }

std::string_view displayTitle(MemoryCategory category) {
    // Without a default branch, a compiler with switch warnings on can point out a category that
    // was added but not handled.
    switch (category) {
    case MemoryCategory::skillLevel: return "Skill & experience";
    case MemoryCategory::goals: return "Goals";
    case MemoryCategory::tendencies: return "Playing tendencies";
    case MemoryCategory::preferences: return "Preferences";
    case MemoryCategory::mindset: return "Mindset";
    case MemoryCategory::logistics: return "Logistics";
    }
    // Reached only by a value outside the listed enumerators, such as one cast from an integer;
    // the title is then empty.
    return {};
}

// Lower numbers come first when sorted ascending. The numbers are written out because the order is
// not that of the table: mindset (3) goes before preferences (4).
int sortOrder(MemoryCategory category) {
    switch (category) {
    case MemoryCategory::skillLevel: return 0;
    case MemoryCategory::goals: return 1;
    case MemoryCategory::tendencies: return 2;
    case MemoryCategory::preferences: return 4;
    case MemoryCategory::mindset: return 3;
    case MemoryCategory::logistics: return 5;
    }
    // A value outside the enumerators shares position 0 with skillLevel.
    return 0;
}

std::string_view rawValue(MemoryStatus status) { return raw::valueOf(userMemoryStatusTable, status); }
std::optional<MemoryStatus> memoryStatusFromRaw(std::string_view text) { return raw::caseOf(userMemoryStatusTable, text); }

std::string_view rawValue(MemoryOwnership ownership) { return raw::valueOf(ownershipTable, ownership); }
std::optional<MemoryOwnership> memoryOwnershipFromRaw(std::string_view text) {
    return raw::caseOf(ownershipTable, text);
}

std::string_view rawValue(MemoryProvenance::Source source) { return raw::valueOf(userMemorySourceTable, source); }
std::optional<MemoryProvenance::Source> memoryProvenanceSourceFromRaw(std::string_view text) {
    return raw::caseOf(userMemorySourceTable, text);
}

// Two sources share one label, so the label cannot be turned back into a source; rawValue keeps
// them distinct.
std::string_view displayLabel(MemoryProvenance::Source source) {
    switch (source) {
    case MemoryProvenance::Source::onboarding:
    case MemoryProvenance::Source::userStated: return "You told me";
    case MemoryProvenance::Source::chatDreamed: return "OXA noticed";
    case MemoryProvenance::Source::systemDerived: return "From your play";
    }
    return {};
}

// Fills a new active memory from its parts and chooses its ownership from the scope. It neither
// looks for an existing memory with the same key nor checks the confidence or the order of the
// dates, so those remain with the caller.
UserMemory UserMemory::forScope(const std::optional<AnalysisScope>& scope, std::string heroUsername,
                                MemoryCategory category, std::optional<std::string> key, std::string content,
                                std::optional<std::string> structuredValue, double confidence,
                                MemoryProvenance provenance, Date createdAt, Date updatedAt, Date lastConfirmedAt) {
    UserMemory memory;
    // The id is random, so two calls with identical arguments give two separate memories.
    memory.id = Uuid::random();
    // The order of the test matters, since the scope may be absent. A scope without an identity is
    // handled like no scope at all: its game format is not copied and the memory becomes legacy.
    if (scope && scope->pokerIdentityID) {
        memory.ownership = MemoryOwnership::scoped;
        memory.pokerIdentityID = scope->pokerIdentityID;
        memory.gameFormat = scope->gameFormat;
    } else {
        // Account ownership is never chosen here; a caller who wants it has to set it on the
        // result.
        memory.ownership = MemoryOwnership::legacy;
    }
    // The username is kept for both kinds of ownership, though appliesToScope does not consult it.
    memory.heroUsername = std::move(heroUsername);
    memory.category = category;
    memory.key = std::move(key);
    memory.content = std::move(content);
    memory.structuredValue = std::move(structuredValue);
    memory.confidence = confidence;
    memory.provenance = std::move(provenance);
    memory.status = MemoryStatus::active;
    memory.createdAt = createdAt;
    memory.updatedAt = updatedAt;
    memory.lastConfirmedAt = lastConfirmedAt;
    return memory;
}

// Decides by ownership alone whether identity and format are compared. Status and confidence play
// no part, so a dismissed or superseded memory can still apply and callers must filter those
// separately.
bool UserMemory::appliesToScope(const AnalysisScope& scope) const {
    switch (ownership) {
    case MemoryOwnership::account: return true;
    // A memory that forScope built without an identity ends here and matches no scope, not even
    // one lacking an identity too.
    case MemoryOwnership::legacy: return false;
    // Both parts must match: a memory scoped to cash games does not apply to the same identity in
    // another format.
    case MemoryOwnership::scoped: return pokerIdentityID == scope.pokerIdentityID && gameFormat == scope.gameFormat;
    }
    // An ownership value outside the enumerators applies nowhere, so it cannot spread a memory
    // into every scope.
    return false;
}

} // namespace oxa
