/*
 * Checks the JSON form, equality and hero name of a poker identity and of the identifier nested
 * inside it. One fixed identifier serves the encoding and naming tests, while the generation test
 * makes its own. Encoded values are compared as parsed JSON, so spacing in the expected texts does
 * not matter.
 */
#include "domain/identity/PokerIdentity.h"

#include <gtest/gtest.h>
#include <unordered_set>

namespace oxa {
namespace {

// Lower case here against upper case in the expected JSON, so code that merely echoed the parsed
// text would fail. The parse result is dereferenced unchecked, so the literal has to stay a valid
// UUID.
const PokerIdentityID identityID{*Uuid::parse("00112233-4455-6677-8899-aabbccddeeff")};

TEST(PokerIdentityID, EncodesAsOneKeyObjectWithUpperCaseText) {
    const Json encoded = json::encode(identityID);
    EXPECT_EQ(encoded, Json::parse(R"({"rawValue":"00112233-4455-6677-8899-AABBCCDDEEFF"})"));
    EXPECT_EQ(json::decode<PokerIdentityID>(encoded), identityID);
}

TEST(PokerIdentityID, DecodingNeedsTheObjectAndAValidUuid) {
    for (const char* text : {R"("00112233-4455-6677-8899-AABBCCDDEEFF")", R"({})",
                             R"({"rawValue":"00112233-4455-6677-8899"})", R"({"rawValue":7})"})
        EXPECT_THROW(json::decode<PokerIdentityID>(Json::parse(text)), JsonDecodingError) << text;
}

TEST(PokerIdentityID, GeneratedIdentifiersAreVersion4AndDistinct) {
    const PokerIdentityID a = PokerIdentityID::generate();
    const PokerIdentityID b = PokerIdentityID::generate();
    EXPECT_NE(a, b);
    // Eight digits, a dash, four digits and a dash fill indexes 0 to 13, which puts the version
    // digit at index 14.
    EXPECT_EQ(a.rawValue.string()[14], '4');
    std::unordered_set<PokerIdentityID> set{a, b, a};
    EXPECT_EQ(set.size(), 2u);
}

TEST(PokerIdentity, HeroUsernameIsTheNicknameElseHero) {
    PokerIdentity identity{identityID, PokerSiteID::ggPoker, "Main GG", std::nullopt};
    EXPECT_EQ(identity.heroUsername(), "Hero");
    // The spaces must survive: the nickname is returned untrimmed.
    identity.knownExportedNickname = " Spaced ";
    EXPECT_EQ(identity.heroUsername(), " Spaced ");
}

TEST(PokerIdentity, JsonFormAndEquality) {
    const PokerIdentity identity{identityID, PokerSiteID::pokerStars, "Stars", "nick"};
    const Json encoded = json::encode(identity);
    EXPECT_EQ(encoded, Json::parse(R"({"id":{"rawValue":"00112233-4455-6677-8899-AABBCCDDEEFF"},
        "site":"pokerstars","label":"Stars","knownExportedNickname":"nick"})"));
    EXPECT_EQ(json::decode<PokerIdentity>(encoded), identity);

    PokerIdentity withoutNickname = identity;
    withoutNickname.knownExportedNickname.reset();
    EXPECT_NE(withoutNickname, identity);
    // An absent nickname drops the key instead of writing null.
    EXPECT_FALSE(json::encode(withoutNickname).contains("knownExportedNickname"));
    EXPECT_EQ(json::decode<PokerIdentity>(json::encode(withoutNickname)), withoutNickname);

    for (const char* key : {"id", "site", "label"}) {
        // A fresh copy each round, so exactly one key is missing. The nickname is not in the list
        // because decoding works without it.
        Json missing = encoded;
        missing.erase(key);
        EXPECT_THROW(json::decode<PokerIdentity>(missing), JsonDecodingError) << key;
    }
}

} // namespace
} // namespace oxa
