/*
 * Compares the texts, icons, tones and ids that a session review and its hand rows show with
 * literal expectations. Small builders supply markers, occurrences and hands with mostly fixed
 * values, and tables of named cases vary what matters. An annotation links the two halves: the
 * first tests derive it from a hand's markers, the later ones feed it to a row. One test swaps
 * ICU's default time zone, which the whole process shares, and has to put it back before it
 * asserts.
 */
#include "application/sessionreview/DashboardSessionReviewPresenter.h"
#include "application/sessionreview/HandListRowPresentation.h"
#include "application/sessionreview/SessionReviewPresenter.h"
#include "application/sessionreview/SessionReviewService.h"

#include <gtest/gtest.h>
#include <unicode/timezone.h>

#include <memory>

namespace oxa {
namespace {

// Parsed when the program starts and dereferenced unchecked, so the text must be a valid UUID. The
// JSON test expects this same spelling, capital A included.
const Uuid reviewHandA = *Uuid::parse("0A000000-0000-4000-8000-000000000001");
const Uuid reviewHandB = *Uuid::parse("0B000000-0000-4000-8000-000000000002");

LeakSessionEvidenceMarker reviewMarker(const Uuid& hand, int64_t index, Street street, ActionType type = ActionType::call) {
    LeakSessionEvidenceMarker value;
    // Built from hand and index alone, so two markers of one hand at the same index share an id,
    // as in the case where one index sorts by street word.
    value.id = hand.string() + ":" + std::to_string(index);
    value.handId = hand;
    value.decisionPointIndex = index;
    value.heroActionID = Uuid::random();
    value.street = street;
    value.heroActionType = type;
    return value;
}

LeakSessionOccurrence reviewOccurrence(GameFormat format, double net, std::optional<std::string> currency) {
    LeakSessionOccurrence value;
    value.id = Uuid::random();
    // The occurrence lists hand A only; hand B serves as the hand without markers in the highlight
    // test.
    value.handIds = {reviewHandA};
    // Four digits, so that the thousands separator shows: "1,234".
    value.handsPlayed = 1234;
    value.leakDetections = 3;
    value.netResult = net;
    value.gameFormat = format;
    value.currencyCode = std::move(currency);
    value.startDate = Date::fromUnixSeconds(1765600920);
    return value;
}

// The site, position, number and table set here are spelled out again in the expected titles and
// metadata, so change them together.
ParsedHand reviewRowHand(GameFormat format, double result, std::optional<std::string> currency, Street finalStreet) {
    ParsedHand hand;
    hand.id = reviewHandA;
    hand.site = "PokerStars";
    hand.handNumber = "250001";
    hand.tableName = "Altair II";
    hand.heroPosition = Position::co;
    hand.timestamp = Date::fromUnixSeconds(1765600920);
    hand.gameFormat = format;
    hand.heroResult = result;
    hand.currencyCode = std::move(currency);
    hand.finalStreet = finalStreet;
    return hand;
}

TEST(SessionReviewPresenterTest, MetricsAndTheirIcons) {
    struct Case {
        const char* name;
        LeakSessionOccurrence occurrence;
        std::string net;
    };
    // The sign goes before the currency symbol, a gain in chips carries a plus, and exactly 0
    // carries neither. The tournament case has no currency and is counted in chips.
    const Case cases[] = {
        {"a cash net of 0 has no sign", reviewOccurrence(GameFormat::cash, 0, "USD"), "$0.00"},
        {"a tournament net in signed chips", reviewOccurrence(GameFormat::tournament, 1500, std::nullopt), "+1,500 chips"},
        {"a cash loss in the occurrence's currency", reviewOccurrence(GameFormat::cash, -12.5, "USD"), "-$12.50"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto metrics = SessionReviewPresenter::metrics(row.occurrence);
        ASSERT_EQ(metrics.size(), 4u);
        // The expected date comes from dateText itself, so this line checks that the tile uses it,
        // not how a date is worded; the zone test looks at the wording.
        EXPECT_EQ(metrics[0], (SessionReviewMetric{"date", "Date", dateText(row.occurrence)}));
        EXPECT_EQ(metrics[1], (SessionReviewMetric{"hands", "Hands", "1,234"}));
        EXPECT_EQ(metrics[2], (SessionReviewMetric{"spots", "Leak Spots", "3"}));
        EXPECT_EQ(metrics[3], (SessionReviewMetric{"net", "Net", row.net}));
    }
    const auto tiles = DashboardSessionReviewPresenter::metrics(reviewOccurrence(GameFormat::cash, 0, "USD"));
    std::vector<PresentationIcon> icons;
    for (const auto& tile : tiles) icons.push_back(tile.icon);
    // In the order of the tiles: date, hands, spots, net.
    EXPECT_EQ(icons, (std::vector{PresentationIcon::calendar, PresentationIcon::archive, PresentationIcon::mapPin,
                                  PresentationIcon::coins}));
    // An id that is none of the four tiles' gets the coins, the same icon as the net.
    EXPECT_EQ(SessionReviewPresenter::metricIcon({"streak", "Streak", "4"}), PresentationIcon::coins);
}

// A player in New York reviews a session of a site that writes its files in CET: the session's
// date tile reads in the hands' zone and form, the very text of the first hand's row, whatever
// zone the computer is in; an occurrence made without its hands keeps the user's own zone.
TEST(SessionReviewPresenterTest, TheSessionsDateReadsInItsHandsZone) {
    // A copy that the caller owns, kept to restore the zone at the end.
    std::unique_ptr<icu::TimeZone> computers(icu::TimeZone::createDefault());
    // ICU takes ownership of the zone passed here and uses it for whatever formats with the
    // default zone from now on.
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("America/New_York"));
    LeakSessionOccurrence occurrence = reviewOccurrence(GameFormat::cash, 0, "USD");
    occurrence.startDate = Date::fromUnixSeconds(1673325600); // Jan 9, 2023, 11:40 PM in New York
    ParsedHand first = reviewRowHand(GameFormat::cash, 3, "USD", Street::river);
    first.timestamp = occurrence.startDate;
    // One hour ahead of UTC: the instant is 04:40 UTC on January 10, so the hand's clock reads
    // 5:40 while New York is still on January 9.
    first.sourceTimeZoneOffsetSeconds = 3600;
    first.sourceTimeZoneAbbreviation = "CET";

    // Taken before the source clock is set, so this result shows the fallback to the computer's
    // zone.
    const auto withoutHands = DashboardSessionReviewPresenter::metrics(occurrence);
    occurrence.sourceClock = first.sourceTimeReference();
    const auto withHands = DashboardSessionReviewPresenter::metrics(occurrence);
    // Cuts off site and position to leave the row's date. The bullets take several bytes in UTF-8,
    // but size and substr both count bytes, so the cut falls right after the prefix.
    const std::string rowDate = HandListRowPresentation(first, std::nullopt, false).metadata.substr(
        std::string("PokerStars \u2022 CO \u2022 ").size());
    // Restored before the first ASSERT, which leaves the test on failure and would pass New York
    // on to later tests. The release hands ownership back to ICU, so the zone is not deleted
    // twice.
    icu::TimeZone::adoptDefault(computers.release());

    ASSERT_EQ(withHands.size(), 4u);
    EXPECT_EQ(withHands[0].id, "date");
    EXPECT_EQ(withHands[0].value, rowDate);
    EXPECT_NE(withHands[0].value.find("5:40"), std::string::npos) << withHands[0].value;
    EXPECT_EQ(withHands[0].value.substr(withHands[0].value.size() - 4), " CET");
    EXPECT_NE(withoutHands[0].value.find("Jan 9, 2023"), std::string::npos) << withoutHands[0].value;
    // Starts at 1 because only the date tile may depend on the clock.
    for (size_t index = 1; index < withHands.size(); ++index) EXPECT_EQ(withHands[index], withoutHands[index]);
}

TEST(SessionReviewPresenterTest, AnnotationsOfAHandsMarkers) {
    struct Case {
        const char* name;
        std::vector<LeakSessionEvidenceMarker> markers;
        SessionReviewHandAnnotation expected;
    };
    // Markers are ordered by decision index, then by the street's word, so at the same index River
    // comes before Turn although it is played later. One street for all gives a count, several
    // give a list: indexes 8, 3 and 5 sort to flop, flop, river and read "Flop, River".
    const Case cases[] = {
        {"no marker", {}, {"Evidence", std::nullopt}},
        {"one preflop fold", {reviewMarker(reviewHandA, 1, Street::preflop, ActionType::fold)},
         {"Preflop evidence", "Decision: Preflop FOLD"}},
        {"one turn raise", {reviewMarker(reviewHandA, 6, Street::turn, ActionType::raise)},
         {"Turn evidence", "Decision: Turn RAISE"}},
        {"an unknown street and action", {reviewMarker(reviewHandA, 2, Street::unknown, ActionType::unknown)},
         {"? evidence", "Decision: ? ?"}},
        {"two on one street", {reviewMarker(reviewHandA, 4, Street::flop), reviewMarker(reviewHandA, 6, Street::flop)},
         {"Flop evidence x2", "Decisions: 2 Flop spots"}},
        {"9 and 4 sort to the flop first", {reviewMarker(reviewHandA, 9, Street::turn), reviewMarker(reviewHandA, 4, Street::flop)},
         {"Multiple evidence", "Decisions: Flop, Turn"}},
        {"one index sorts by street word", {reviewMarker(reviewHandA, 5, Street::turn), reviewMarker(reviewHandA, 5, Street::river)},
         {"Multiple evidence", "Decisions: River, Turn"}},
        {"a street met twice is named once",
         {reviewMarker(reviewHandA, 8, Street::river), reviewMarker(reviewHandA, 3, Street::flop), reviewMarker(reviewHandA, 5, Street::flop)},
         {"Multiple evidence", "Decisions: Flop, River"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SessionReviewPresenter::annotation(row.markers), row.expected);
    }

    // Markers of both hands come mixed, with B first; each hand is annotated from its own markers,
    // so A counts 2 and B stays single.
    const auto byHand = SessionReviewPresenter::annotations(
        {reviewMarker(reviewHandB, 2, Street::preflop), reviewMarker(reviewHandA, 4, Street::flop), reviewMarker(reviewHandA, 6, Street::flop)});
    ASSERT_EQ(byHand.size(), 2u);
    EXPECT_EQ(byHand.at(reviewHandA).badgeText, "Flop evidence x2");
    EXPECT_EQ(byHand.at(reviewHandB).badgeText, "Preflop evidence");
}

TEST(SessionReviewPresenterTest, HighlightedHandsAndFirstDecisions) {
    LeakSessionOccurrence value = reviewOccurrence(GameFormat::cash, 0, "USD");
    // Both markers belong to hand A, so the set holds it once, also when A is passed as the extra
    // hand. Passing B adds it although it has no marker.
    value.evidenceMarkers = {reviewMarker(reviewHandA, 3, Street::preflop), reviewMarker(reviewHandA, 7, Street::flop)};
    EXPECT_EQ(SessionReviewPresenter::highlightedHandIDs(value, std::nullopt), std::set<Uuid>{reviewHandA});
    EXPECT_EQ(SessionReviewPresenter::highlightedHandIDs(value, reviewHandA), std::set<Uuid>{reviewHandA});
    EXPECT_EQ(SessionReviewPresenter::highlightedHandIDs(value, reviewHandB), (std::set<Uuid>{reviewHandA, reviewHandB}));
    // The lower of A's indexes 3 and 7; a hand without markers has none, as the next line shows.
    EXPECT_EQ(SessionReviewPresenter::firstDecisionPointIndex(value, reviewHandA), 3);
    EXPECT_EQ(SessionReviewPresenter::firstDecisionPointIndex(value, reviewHandB), std::nullopt);
    EXPECT_EQ(SessionReviewReplay{}.initialStepIndex(), 0);
}

TEST(SessionReviewPresenterTest, CopyTexts) {
    EXPECT_EQ(SessionReviewCopy::handsSummary(1), "1 hand from this session.");
    // Zero takes the plural.
    EXPECT_EQ(SessionReviewCopy::handsSummary(0), "0 hands from this session.");
    EXPECT_EQ(SessionReviewCopy::handsSummary(1204), "1,204 hands from this session.");
    EXPECT_EQ(SessionReviewCopy::loadFailure("This review belongs to another poker account or game format."),
              "Unable to load session hands: This review belongs to another poker account or game format.");
    EXPECT_EQ(SessionReviewCopy::recentHandsSummary(3, 5), "Showing 3 of 5 recent imported hands.");
    EXPECT_EQ(SessionReviewCopy::recentHandsSummary(1, 1), "Showing 1 of 1 recent imported hand.");
}

TEST(HandListRowPresentationTest, Rows) {
    // The two annotations differ in having a detail: with one, the row shows it; without one, the
    // badge stays and the detail falls back to the final street.
    const SessionReviewHandAnnotation flop{"Flop evidence", "Decision: Flop CALL"};
    const SessionReviewHandAnnotation bare{"Evidence", std::nullopt};
    struct Case {
        const char* name;
        ParsedHand hand;
        std::optional<SessionReviewHandAnnotation> annotation;
        bool highlighted;
        std::optional<std::string> badge;
        std::string detail;
        std::string result;
        HandResultTone tone;
    };
    // The annotation's badge comes first, then "Marked hand" for a highlighted row, then no badge.
    // The tone follows the sign of the result: 3 is positive, 0 neutral, -12.5 negative.
    const Case cases[] = {
        {"a plain hand", reviewRowHand(GameFormat::cash, 3, "USD", Street::river), std::nullopt, false, std::nullopt,
         "Final street: River", "+$3.00", HandResultTone::positive},
        {"highlighted without annotation", reviewRowHand(GameFormat::cash, 3, "USD", Street::river), std::nullopt, true,
         "Marked hand", "Final street: River", "+$3.00", HandResultTone::positive},
        {"the annotation wins over the highlight", reviewRowHand(GameFormat::cash, 3, "USD", Street::flop), flop, true,
         "Flop evidence", "Decision: Flop CALL", "+$3.00", HandResultTone::positive},
        {"annotated, not highlighted", reviewRowHand(GameFormat::cash, 3, "USD", Street::flop), flop, false,
         "Flop evidence", "Decision: Flop CALL", "+$3.00", HandResultTone::positive},
        {"an annotation without detail keeps the final street", reviewRowHand(GameFormat::cash, 3, "USD", Street::preflop),
         bare, false, "Evidence", "Final street: Preflop", "+$3.00", HandResultTone::positive},
        {"an unknown final street", reviewRowHand(GameFormat::cash, 3, "USD", Street::unknown), std::nullopt, false,
         std::nullopt, "Final street: ?", "+$3.00", HandResultTone::positive},
        {"a tournament hand at 0", reviewRowHand(GameFormat::tournament, 0, std::nullopt, Street::flop), std::nullopt, false,
         std::nullopt, "Final street: Flop", "0 chips", HandResultTone::neutral},
        {"a euro loss", reviewRowHand(GameFormat::cash, -12.5, "EUR", Street::turn), std::nullopt, false, std::nullopt,
         "Final street: Turn", "-\u20AC12.50", HandResultTone::negative},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const HandListRowPresentation presentation(row.hand, row.annotation, row.highlighted);
        EXPECT_EQ(presentation.handID, reviewHandA);
        EXPECT_EQ(presentation.title, "#250001 \u2022 Altair II");
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. The date after it is left out of the comparison.
        EXPECT_EQ(presentation.metadata.rfind("PokerStars \u2022 CO \u2022 ", 0), 0u) << presentation.metadata;
        EXPECT_EQ(presentation.badgeText, row.badge);
        EXPECT_EQ(presentation.detail, row.detail);
        EXPECT_EQ(presentation.resultText, row.result);
        EXPECT_EQ(presentation.resultTone, row.tone);
    }
}

TEST(HandListRowPresentationTest, JsonAndEquality) {
    const ParsedHand hand = reviewRowHand(GameFormat::cash, -12.5, "EUR", Street::turn);
    const HandListRowPresentation plain(hand, std::nullopt, false);
    const Json json = plain;
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    // A row without a badge leaves the badgeText key out altogether instead of writing null.
    EXPECT_EQ(keys, (std::vector<std::string>{"detail", "handID", "metadata", "resultText", "resultTone", "title"}));
    EXPECT_EQ(json["handID"], "0A000000-0000-4000-8000-000000000001");
    EXPECT_EQ(json["resultTone"], "negative");
    const Json marked = HandListRowPresentation(hand, std::nullopt, true);
    EXPECT_EQ(marked["badgeText"], "Marked hand");

    // A copy that differs in the tone alone must compare unequal, which shows that equality
    // includes the tone.
    HandListRowPresentation otherTone = plain;
    otherTone.resultTone = HandResultTone::neutral;
    EXPECT_FALSE(otherTone == plain);
}

} // namespace
} // namespace oxa
