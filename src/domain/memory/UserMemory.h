#pragma once

#include "domain/hand/GameFormat.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/identity/PokerIdentity.h"
#include "support/Date.h"
#include "support/Uuid.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The topic group of a remembered fact. Displays order the groups by sortOrder, which puts
// mindset before preferences.
enum class MemoryCategory { skillLevel, goals, tendencies, preferences, mindset, logistics };

inline constexpr std::array<MemoryCategory, 6> allMemoryCategories{
    MemoryCategory::skillLevel,  MemoryCategory::goals,   MemoryCategory::tendencies,
    MemoryCategory::preferences, MemoryCategory::mindset, MemoryCategory::logistics};

std::string_view rawValue(MemoryCategory category);
std::optional<MemoryCategory> memoryCategoryFromRaw(std::string_view raw);
std::string_view displayTitle(MemoryCategory category);
int sortOrder(MemoryCategory category);

enum class MemoryStatus { active, superseded, dismissed };

std::string_view rawValue(MemoryStatus status);
std::optional<MemoryStatus> memoryStatusFromRaw(std::string_view raw);

// Which scopes a memory belongs to: the whole account, one identity and format, or none
// (written before ownership existed).
enum class MemoryOwnership { account, scoped, legacy };

std::string_view rawValue(MemoryOwnership ownership);
std::optional<MemoryOwnership> memoryOwnershipFromRaw(std::string_view raw);

struct MemoryProvenance {
    enum class Source { onboarding, userStated, chatDreamed, systemDerived };

    Source source = Source::systemDerived;
    std::optional<std::string> note;

    friend bool operator==(const MemoryProvenance&, const MemoryProvenance&) = default;
};

std::string_view rawValue(MemoryProvenance::Source source);
std::optional<MemoryProvenance::Source> memoryProvenanceSourceFromRaw(std::string_view raw);
// "You told me", "OXA noticed" or "From your play".
std::string_view displayLabel(MemoryProvenance::Source source);

// One fact the coach remembers about the player.
struct UserMemory {
    Uuid id;
    MemoryOwnership ownership = MemoryOwnership::legacy;
    std::optional<PokerIdentityID> pokerIdentityID;
    std::optional<GameFormat> gameFormat;
    std::string heroUsername;
    MemoryCategory category = MemoryCategory::tendencies;
    std::optional<std::string> key;
    std::string content;
    std::optional<std::string> structuredValue;
    double confidence = 0;
    MemoryProvenance provenance;
    MemoryStatus status = MemoryStatus::active;
    Date createdAt;
    Date updatedAt;
    Date lastConfirmedAt;
    std::optional<Uuid> supersedesID;

    // The structured keys of onboarding answers.
    struct Keys {
        static constexpr std::string_view experienceLevel = "experience_level";
        static constexpr std::string_view primaryGoal = "primary_goal";
        static constexpr std::string_view selfPerceivedWeakness = "self_perceived_weakness";
        static constexpr std::string_view motivation = "motivation";
        static constexpr std::string_view tiltProneness = "tilt_proneness";
        static constexpr std::string_view coachTone = "coach_tone";
    };

    // A new active memory for an optional scope: scoped to the scope's identity and format
    // when it names an identity, legacy otherwise (account memories are never derived from a
    // scope). The scope's own hero name is not used.
    static UserMemory forScope(const std::optional<AnalysisScope>& scope, std::string heroUsername,
                               MemoryCategory category, std::optional<std::string> key, std::string content,
                               std::optional<std::string> structuredValue, double confidence,
                               MemoryProvenance provenance, Date createdAt, Date updatedAt, Date lastConfirmedAt);

    // Account memories apply everywhere, legacy ones nowhere, scoped ones to the scope of
    // their identity (both absent counts as equal) and game format.
    bool appliesToScope(const AnalysisScope& scope) const;

    friend bool operator==(const UserMemory&, const UserMemory&) = default;
};

} // namespace oxa
