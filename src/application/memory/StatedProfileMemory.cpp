/*
 * Turns the answered questions of a stated profile into active account memories and stores them.
 * memories builds the records in a fixed order from one shared template, and seed passes them to
 * the repository one at a time. A record gets a new random id on every call, so the key is what
 * stays the same between two runs over the same answers.
 */
#include "application/memory/StatedProfileMemory.h"

#include "support/Log.h"
#include "support/IndefiniteArticle.h"
#include "support/Text.h"

namespace oxa::StatedProfileMemory {
namespace {

// Worded to finish the sentence "Plays for ...", so sideIncome becomes "Plays for side income."
std::string_view motivationPhrase(StatedMotivation motivation) {
    switch (motivation) {
    case StatedMotivation::fun: return "fun";
    case StatedMotivation::sideIncome: return "side income";
    case StatedMotivation::seriousIncome: return "serious income";
    case StatedMotivation::career: return "long-term career";
    }
    // Reached only by a value outside the four enumerators; it keeps a returned phrase on every
    // path.
    return "fun";
}

std::string lower(std::string_view label) { return text::lowercased(label); }

} // namespace

std::vector<UserMemory> memories(const StatedPlayerProfile& profile, const std::string& heroUsername, Date now) {
    std::vector<UserMemory> made;
    // Fills the fields the six facts share. The answer is kept twice: content is the readable
    // sentence, structuredValue the raw value that does not depend on its wording.
    const auto add = [&](std::string_view key, MemoryCategory category, std::string content, std::string_view value) {
        UserMemory memory;
        memory.id = Uuid::random();
        memory.ownership = MemoryOwnership::account;
        memory.heroUsername = heroUsername;
        memory.category = category;
        memory.key = std::string(key);
        memory.content = std::move(content);
        memory.structuredValue = std::string(value);
        memory.confidence = seedConfidence;
        memory.provenance = {MemoryProvenance::Source::onboarding, "From onboarding"};
        memory.status = MemoryStatus::active;
        memory.createdAt = now;
        memory.updatedAt = now;
        memory.lastConfirmedAt = now;
        made.push_back(std::move(memory));
    };
    // An unanswered question adds no record at all. The article is chosen from the lowercased
    // title, the same text that follows it in the sentence.
    if (const auto level = profile.experienceLevel)
        add(UserMemory::Keys::experienceLevel, MemoryCategory::skillLevel,
            "Describes themselves as " + text::withIndefiniteArticle(lower(title(*level))) + " player.", rawValue(*level));
    if (const auto goal = profile.primaryGoal)
        add(UserMemory::Keys::primaryGoal, MemoryCategory::goals, "Main goal right now: " + lower(title(*goal)) + ".",
            rawValue(*goal));
    if (const auto weakness = profile.selfPerceivedWeakness)
        add(UserMemory::Keys::selfPerceivedWeakness, MemoryCategory::tendencies,
            "Believes their biggest weakness is " + lower(title(*weakness)) + ".", rawValue(*weakness));
    if (const auto motivation = profile.motivation)
        add(UserMemory::Keys::motivation, MemoryCategory::goals,
            "Plays for " + std::string(motivationPhrase(*motivation)) + ".", rawValue(*motivation));
    if (const auto tilt = profile.tiltProneness)
        add(UserMemory::Keys::tiltProneness, MemoryCategory::mindset, "Reports tilting " + lower(title(*tilt)) + ".",
            rawValue(*tilt));
    if (const auto tone = profile.coachTone)
        add(UserMemory::Keys::coachTone, MemoryCategory::preferences, "Prefers " + lower(title(*tone)) + " coaching.",
            rawValue(*tone));
    return made;
}

bool seed(const StatedPlayerProfile& profile, const std::optional<std::string>& heroUsername,
          UserMemoryRepository& repository, Date now) {
    bool allWritten = true;
    for (const UserMemory& memory : memories(profile, heroUsername.value_or(""), now)) {
        // The try sits inside the loop so that a failure costs one memory: if the second of six
        // writes throws, the other five are still attempted and the result is false.
        try {
            repository.upsertMemoryByKey(memory);
        } catch (const std::exception& error) {
            allWritten = false; // the next account start writes the whole set again
            log::category("StatedProfileMemory")->warn("A stated-profile memory was not stored: {}", error.what());
        }
    }
    return allWritten;
}

} // namespace oxa::StatedProfileMemory
