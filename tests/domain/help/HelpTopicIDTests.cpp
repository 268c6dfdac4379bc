/*
 * Pins down how help topic identifiers are built, compared and coded, and how tooltip content is
 * written in two JSON forms. The coded form, written by Json and read by json::decode, carries the
 * overview text alone, while viewJson also carries the topic. Identifiers behave as plain text:
 * neither case nor spaces are normalised.
 */
#include "domain/help/HelpTooltipContent.h"
#include "domain/help/HelpTopicID.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace oxa {
namespace {

TEST(HelpTopicIDTest, LeakTopicPrefixesTheIdUnchanged) {
    EXPECT_EQ(HelpTopicID::forLeak("preflop.Limping_Preflop ").rawValue, "leak.preflop.Limping_Preflop ");
    EXPECT_EQ(HelpTopicID::forLeak("").rawValue, "leak.");
}

TEST(HelpTopicIDTest, NamedIdentifiersCarryTheirTexts) {
    EXPECT_EQ(HelpTopicID::overview.rawValue, "overview");
    EXPECT_EQ(HelpTopicID::isOXAPokerAPokerSite.rawValue, "is-oxapoker-a-poker-site");
    EXPECT_EQ(HelpTopicID::dashboardPriorityEvidence.rawValue, "dashboard-priority-evidence");
    EXPECT_EQ(HelpTopicID::dashboardTrainingStreak.rawValue, "dashboard-training-streak");
    EXPECT_EQ(HelpTopicID::leakLibraryOverview.rawValue, "leak-library-overview");
}

// In UTF-8, U+00E9 starts with byte 0xC3, which follows "z" (0x7A) only when bytes compare as
// unsigned, as std::string compares them.
TEST(HelpTopicIDTest, ComparesByTextCaseSensitively) {
    EXPECT_LT(HelpTopicID("academy-overview"), HelpTopicID("dashboard-overview"));
    EXPECT_NE(HelpTopicID("Overview"), HelpTopicID::overview);
    EXPECT_EQ(HelpTopicID("overview"), HelpTopicID::overview);
    // Scalar-value order: U+00E9 sorts after every ASCII letter.
    EXPECT_LT(HelpTopicID("z"), HelpTopicID("\u00e9"));
    // Equal text has to hash equally, so the named constant and the identifier built from
    // "overview" count once.
    const std::unordered_set<HelpTopicID> set{HelpTopicID::overview, HelpTopicID("overview"), HelpTopicID("Overview")};
    EXPECT_EQ(set.size(), 2u);
}

TEST(HelpTopicIDTest, CodesAsTheBareText) {
    EXPECT_EQ(Json(HelpTopicID::potTypes), Json("pot-types"));
    EXPECT_EQ(json::decode<HelpTopicID>(Json("anything at all")).rawValue, "anything at all");
    EXPECT_THROW(json::decode<HelpTopicID>(Json{{"rawValue", "x"}}), JsonDecodingError);
}

TEST(HelpTooltipContentTest, CodedFormHoldsOnlyTheOverview) {
    const HelpTooltipContent withTopic{"Explains the card.", HelpTopicID::dashboardProgress};
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(Json(withTopic), (Json{{"overview", "Explains the card."}}));

    // A topicID in the input is ignored just like the unknown key x, so a topic does not survive
    // encoding and decoding.
    const auto decoded =
        json::decode<HelpTooltipContent>(Json{{"overview", "Text"}, {"topicID", "dashboard-progress"}, {"x", 1}});
    EXPECT_EQ(decoded, (HelpTooltipContent{"Text", std::nullopt}));
    EXPECT_THROW(json::decode<HelpTooltipContent>(Json{{"topicID", "x"}}), JsonDecodingError);
    EXPECT_THROW(json::decode<HelpTooltipContent>(Json{{"overview", 3}}), JsonDecodingError);
}

TEST(HelpTooltipContentTest, ViewFormCarriesTheTopicForLearnMore) {
    EXPECT_EQ(viewJson(HelpTooltipContent{"Text", HelpTopicID::dashboardProgress}),
              (Json{{"overview", "Text"}, {"topicID", "dashboard-progress"}}));
    // Without a topic the key is left out, not written as null.
    EXPECT_EQ(viewJson(HelpTooltipContent{"Text", std::nullopt}), (Json{{"overview", "Text"}}));
}

TEST(HelpTooltipContentTest, EqualityComparesBothFields) {
    EXPECT_NE((HelpTooltipContent{"A", HelpTopicID::overview}), (HelpTooltipContent{"A", std::nullopt}));
    EXPECT_EQ((HelpTooltipContent{"A", HelpTopicID("overview")}), (HelpTooltipContent{"A", HelpTopicID::overview}));
}

} // namespace
} // namespace oxa
