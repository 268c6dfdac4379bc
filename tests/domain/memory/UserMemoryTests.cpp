/*
 * Fixes the rules that decide which memories apply to which analysis scope. Ownership is derived
 * when a memory is made from a scope, and is later compared with a scope together with the
 * identity and game format. The remaining tests cover category order, category names and equality.
 */
#include "domain/memory/UserMemory.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace oxa {
namespace {

// Sets the three fields directly, which allows combinations that forScope does not give, such as
// scoped ownership without an identity.
UserMemory withOwner(MemoryOwnership ownership, std::optional<PokerIdentityID> identity,
                     std::optional<GameFormat> format) {
    UserMemory memory;
    memory.ownership = ownership;
    memory.pokerIdentityID = identity;
    memory.gameFormat = format;
    return memory;
}

TEST(UserMemoryTest, ScopeInitialiserDerivesOwnership) {
    const auto identity = PokerIdentityID::generate();
    auto make = [](std::optional<AnalysisScope> scope) {
        return UserMemory::forScope(scope, "Ann", MemoryCategory::goals, std::nullopt, "x", std::nullopt, 1,
                                    MemoryProvenance{}, Date{}, Date{}, Date{});
    };
    // No scope at all and a scope without an identity both end as legacy. The tournament format of
    // the second scope is dropped, not copied.
    for (const auto& scope : {std::optional<AnalysisScope>{}, std::optional<AnalysisScope>{AnalysisScope("Ann", GameFormat::tournament)}}) {
        const auto memory = make(scope);
        EXPECT_EQ(memory.ownership, MemoryOwnership::legacy);
        EXPECT_FALSE(memory.gameFormat);
    }
    const auto scoped = make(AnalysisScope(identity, "Ann", GameFormat::cash));
    EXPECT_EQ(scoped.ownership, MemoryOwnership::scoped);
    EXPECT_EQ(scoped.pokerIdentityID, identity);
    EXPECT_EQ(scoped.gameFormat, GameFormat::cash);
    // Equal arguments still give a fresh ID on each call, so the ID cannot serve to find
    // duplicates.
    EXPECT_NE(scoped.id, make(AnalysisScope(identity, "Ann", GameFormat::cash)).id);
}

TEST(UserMemoryTest, AppliesToScopeByOwnership) {
    const auto identity = PokerIdentityID::generate();
    const AnalysisScope identityCash(identity, "Ann", GameFormat::cash);
    const AnalysisScope legacyCash("Ann", GameFormat::cash);
    struct Case {
        UserMemory memory;
        bool identityScope;
        bool legacyScope;
    };
    // Account memories apply to both scopes and legacy ones to neither, even when the format
    // matches. A scoped memory needs both fields to match exactly: a missing format is no
    // wildcard, and a missing identity matches only the scope that has none.
    const Case cases[] = {
        {withOwner(MemoryOwnership::account, std::nullopt, std::nullopt), true, true},
        {withOwner(MemoryOwnership::legacy, std::nullopt, GameFormat::cash), false, false},
        {withOwner(MemoryOwnership::scoped, identity, GameFormat::cash), true, false},
        {withOwner(MemoryOwnership::scoped, identity, std::nullopt), false, false},
        {withOwner(MemoryOwnership::scoped, std::nullopt, GameFormat::cash), false, true},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(item.memory.appliesToScope(identityCash), item.identityScope);
        EXPECT_EQ(item.memory.appliesToScope(legacyCash), item.legacyScope);
    }
}

TEST(UserMemoryTest, CategoriesSortMindsetBeforePreferencesAndDecodeExactly) {
    auto sorted = std::vector<MemoryCategory>(allMemoryCategories.begin(), allMemoryCategories.end());
    // A stable sort keeps categories with equal sort orders in their listed order, so the
    // positions checked below are well defined.
    std::stable_sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return sortOrder(a) < sortOrder(b); });
    EXPECT_EQ(sorted[3], MemoryCategory::mindset);
    EXPECT_EQ(sorted[4], MemoryCategory::preferences);
    EXPECT_FALSE(memoryCategoryFromRaw("Goals"));
    EXPECT_EQ(memoryCategoryFromRaw("goals"), MemoryCategory::goals);
}

TEST(UserMemoryTest, ProvenanceNotesTakePartInEquality) {
    UserMemory a;
    // The copy shares the ID and all other fields, leaving the note as the sole difference.
    UserMemory b = a;
    b.provenance.note = "onboarding";
    EXPECT_NE(a, b);
}

} // namespace
} // namespace oxa
