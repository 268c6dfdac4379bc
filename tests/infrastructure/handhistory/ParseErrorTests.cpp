/*
 * Pins the sentences players read for the ParseError cases and the way errors compare, which other
 * tests rely on when they match whole errors.
 */
#include "infrastructure/handhistory/ParseError.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(ParseError, Descriptions) {
    EXPECT_EQ(ParseError::invalidFormat("No blinds found").description(),
              "This hand history couldn't be parsed. No blinds found");
    // An empty message still gets the prefix, with its trailing blank.
    EXPECT_EQ(ParseError::invalidFormat("").description(), "This hand history couldn't be parsed. ");
    EXPECT_EQ(ParseError::missingHeroInfo().description(),
              "Couldn't identify the hero in this hand. Make sure the file includes a 'Dealt to ...' line.");
    EXPECT_EQ(ParseError::missingHoleCards().description(),
              "These hand histories are missing your hole cards. OXAPoker needs your personal hand histories to "
              "analyze your play. These files can't be imported.");
    EXPECT_EQ(ParseError::noHandsFound().description(), "No supported hands were found in this file.");
    EXPECT_EQ(ParseError::unsupportedGame().description(), "Only No Limit Hold'em is supported");
}

TEST(ParseError, CasesAreToldApartByKind) {
    EXPECT_EQ(ParseError::missingHoleCards().kind(), ParseError::Kind::missingHoleCards);
    EXPECT_EQ(ParseError::invalidFormat("x").kind(), ParseError::Kind::invalidFormat);
    // message() is the bare text, while description() puts the prefix before it.
    EXPECT_EQ(ParseError::invalidFormat("x").message(), "x");
    EXPECT_FALSE(ParseError::missingHeroInfo() == ParseError::noHandsFound());
    // Equality covers the message as well as the kind, so comparing two invalidFormat errors also
    // checks their wording.
    EXPECT_FALSE(ParseError::invalidFormat("x") == ParseError::invalidFormat("y"));
}

} // namespace
} // namespace oxa
