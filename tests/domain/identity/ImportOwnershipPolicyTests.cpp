/*
 * Checks which hands may go into a chosen poker account and which error a refusal raises. The site
 * text has to be recognised and match the account's site, and for PokerStars the name also has to
 * equal the nickname. Site problems raise HandHistoryImportValidationError and ownership problems
 * PokerIdentityScopeError; caught hands either one to the test, so that its message, kind or value
 * can be checked.
 */
#include "domain/identity/ImportOwnershipPolicy.h"

#include "domain/identity/HandHistoryImportValidationError.h"
#include "domain/identity/PokerIdentityScopeError.h"

#include <gtest/gtest.h>
#include <unordered_set>

namespace oxa {
namespace {

// Runs body and returns a copy of the Error it throws. An exception of another type passes through
// and fails the calling test.
template <class Error, class Body>
Error caught(Body body) {
    try {
        body();
    } catch (const Error& error) {
        return error;
    }
    // Thrown after the try block, so the handler above cannot catch it even when Error is a base
    // of std::logic_error.
    throw std::logic_error("expected error was not thrown");
}

TEST(HandHistoryImportValidationError, Messages) {
    using E = HandHistoryImportValidationError;
    EXPECT_EQ(E::unsupportedSite("Party").description(),
              "Only PokerStars, GGPoker, and CoinPoker hand histories are supported right now. 'Party' isn't supported.");
    // The selected source comes first and the site found in the file second, the reverse of their
    // order in the message.
    EXPECT_EQ(E::siteMismatch("CoinPoker", "GGPoker").description(),
              "This file contains GGPoker hands, but the selected import source is CoinPoker. Choose the matching poker account.");
    EXPECT_EQ(E::unsupportedContent("Some message.").description(), "Some message.");
    EXPECT_EQ(E::emptyFile().description(), "The selected file is empty.");
    EXPECT_EQ(E::fileIsNotRegularFile().description(), "Choose a plain-text hand-history file, not a folder or package.");
    EXPECT_EQ(E::directoryIsNotFolder().description(), "Choose a hand-history folder before scanning.");
}

TEST(PokerIdentityScopeError, MessagesEqualityAndHashing) {
    using K = PokerIdentityScopeError::Kind;
    EXPECT_EQ(PokerIdentityScopeError(K::ambiguousLegacyOwner).description(),
              "Choose a poker account before analyzing these hands.");
    EXPECT_EQ(PokerIdentityScopeError(K::missingIdentity).description(), "The selected poker account is unavailable.");
    EXPECT_EQ(PokerIdentityScopeError(K::ownershipConflict).description(),
              "This hand already belongs to a different poker account.");
    EXPECT_EQ(PokerIdentityScopeError(K::destinationRequired).description(),
              "Choose the poker account these hands belong to before importing them.");
    EXPECT_EQ(PokerIdentityScopeError(K::missingIdentity), PokerIdentityScopeError(K::missingIdentity));
    EXPECT_FALSE(PokerIdentityScopeError(K::missingIdentity) == PokerIdentityScopeError(K::ownershipConflict));
    std::unordered_set<PokerIdentityScopeError> set{PokerIdentityScopeError(K::missingIdentity),
                                                    PokerIdentityScopeError(K::missingIdentity)};
    EXPECT_EQ(set.size(), 1u);
}

TEST(ImportOwnershipPolicy, AcceptedHands) {
    using ImportOwnershipPolicy::validateOwnership;
    EXPECT_NO_THROW(validateOwnership("PokerStars", "nick", PokerSiteID::pokerStars, "nick"));
    EXPECT_NO_THROW(validateOwnership("pokerstars", "nick", PokerSiteID::pokerStars, "nick"));
    EXPECT_NO_THROW(validateOwnership("GGPoker", "whoever", PokerSiteID::ggPoker, std::nullopt));
    // The name is not held against the nickname for CoinPoker, so "Hero" passes although the
    // nickname is "other".
    EXPECT_NO_THROW(validateOwnership("CoinPoker", "Hero", PokerSiteID::coinPoker, "other"));
}

TEST(ImportOwnershipPolicy, UnknownSiteTextIsUnsupported) {
    // Recognition goes by exact spelling: "PokerStars" and "pokerstars" are known, but
    // "POKERSTARS" is not, even with a matching nickname. The error keeps the text as given.
    for (const char* site : {"POKERSTARS", "Party", "GGpoker", ""}) {
        auto error = caught<HandHistoryImportValidationError>(
            [&] { ImportOwnershipPolicy::validateOwnership(site, "nick", PokerSiteID::pokerStars, "nick"); });
        ASSERT_TRUE(std::holds_alternative<HandHistoryImportValidationError::UnsupportedSite>(error.value()));
        EXPECT_EQ(std::get<HandHistoryImportValidationError::UnsupportedSite>(error.value()).siteName, site);
    }
}

TEST(ImportOwnershipPolicy, OtherSiteIsAMismatchInDisplayNames) {
    // The lower-case "ggpoker" appears as "GGPoker" in the message, which uses display names.
    auto error = caught<HandHistoryImportValidationError>(
        [] { ImportOwnershipPolicy::validateOwnership("ggpoker", "Hero", PokerSiteID::coinPoker, std::nullopt); });
    EXPECT_EQ(error.description(),
              "This file contains GGPoker hands, but the selected import source is CoinPoker. Choose the matching poker account.");
}

TEST(ImportOwnershipPolicy, PokerStarsNeedsTheExactKnownNickname) {
    // No nickname, another case and a trailing space each count as a conflict; nothing is trimmed
    // here, unlike in AnalysisScope::resolve.
    const std::optional<std::string> nicknames[] = {std::nullopt, "Nick", "nick "};
    for (const auto& nickname : nicknames) {
        auto error = caught<PokerIdentityScopeError>(
            [&] { ImportOwnershipPolicy::validateOwnership("PokerStars", "nick", PokerSiteID::pokerStars, nickname); });
        EXPECT_EQ(error.kind(), PokerIdentityScopeError::Kind::ownershipConflict);
    }
}

TEST(ImportOwnershipPolicy, SiteForNicknameOwnership) {
    EXPECT_EQ(ImportOwnershipPolicy::siteForNicknameOwnership("PokerStars"), PokerSiteID::pokerStars);
    EXPECT_EQ(ImportOwnershipPolicy::siteForNicknameOwnership("pokerstars"), PokerSiteID::pokerStars);
    // These sites are recognised, but a nickname does not settle who owns their hands, so the
    // account has to be chosen.
    for (const char* site : {"GGPoker", "coinpoker"}) {
        auto error = caught<PokerIdentityScopeError>([&] { ImportOwnershipPolicy::siteForNicknameOwnership(site); });
        EXPECT_EQ(error.kind(), PokerIdentityScopeError::Kind::destinationRequired);
    }
    // This mixed casing is not recognised as a site, so the error type differs from that for known
    // sites.
    EXPECT_THROW(ImportOwnershipPolicy::siteForNicknameOwnership("Pokerstars"), HandHistoryImportValidationError);
}

} // namespace
} // namespace oxa
