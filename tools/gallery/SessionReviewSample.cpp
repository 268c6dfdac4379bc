/*
 * Makes one session of hands by formula from an index and shows it through four view models that
 * differ only in how they load those hands. The hands are built first, because the review picks
 * its ids and start date out of them by position. Each view model then pairs that same review with
 * its own loader, and the finished map goes to QML last.
 */
#include "SessionReviewSample.h"

#include "app/sessionreview/DashboardSessionReviewViewModel.h"
#include "application/sessionreview/SessionReviewService.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantMap>

#include <fmt/format.h>

namespace {

using namespace oxa;

const char* const sampleTables[] = {"Altair II", "Bellatrix", "Capella IV"};
const Position samplePositions[] = {Position::btn, Position::co, Position::bb, Position::sb, Position::hj, Position::utg};

ParsedHand sampleReviewHand(int index) {
    ParsedHand hand;
    // Index 0 gives an id ending in 000000000001. The padding keeps the last group at twelve
    // digits, which the unchecked dereference of the parse result relies on.
    hand.id = *Uuid::parse(fmt::format("5E551000-0000-4000-8000-{:012}", index + 1));
    hand.site = "PokerStars";
    hand.handNumber = fmt::format("2481{:05}", 700 - index * 7);
    // The modulus here and on the next line equals the length of its array, so a changed array
    // needs a changed modulus.
    hand.tableName = sampleTables[index % 3];
    hand.heroPosition = samplePositions[index % 6];
    // Each hand is 190 seconds older than the one before, so the list runs newest first and its
    // last hand opens the session.
    hand.timestamp = Date::fromUnixSeconds(1765651200 - index * 190.0);
    hand.sourceTimeZoneOffsetSeconds = -5 * 3600;
    hand.sourceTimeZoneAbbreviation = "ET";
    hand.gameFormat = GameFormat::cash;
    hand.currencyCode = "USD";
    // Mixes losses, break-even hands and wins: indexes 0 to 3 give -2.50, 0, 2.25 and 3.00, and
    // index 4 gives -7.50.
    hand.heroResult = index % 4 == 0 ? -(index + 2) * 1.25 : index % 4 == 1 ? 0 : (index + 1) * 0.75;
    hand.finalStreet = index % 3 == 0 ? Street::river : index % 3 == 1 ? Street::preflop : Street::turn;
    return hand;
}

LeakSessionEvidenceMarker sampleMarker(const ParsedHand& hand, int64_t index, Street street, ActionType type) {
    // The decision index is part of the marker id, which keeps two markers on the same hand
    // distinct.
    return LeakSessionEvidenceMarker{hand.id.string() + ":" + std::to_string(index), hand.id, index, Uuid::random(),
                                     street, type, DecisionOpportunityKind::facingOpen};
}

SessionReviewActivity sampleReview(const std::vector<ParsedHand>& hands) {
    LeakSessionOccurrence occurrence;
    occurrence.id = *Uuid::parse("5E55A000-0000-4000-8000-000000000001");
    occurrence.sessionId = occurrence.id;
    occurrence.title = "PokerStars $0.50/$1";
    occurrence.startDate = hands.back().timestamp;
    occurrence.handsPlayed = static_cast<int64_t>(hands.size());
    occurrence.leakDetections = 4;
    occurrence.netResult = -12.5;
    occurrence.currencyCode = "USD";
    occurrence.evidenceMarkers = {sampleMarker(hands[1], 3, Street::preflop, ActionType::fold),
                                  sampleMarker(hands[4], 9, Street::turn, ActionType::call),
                                  sampleMarker(hands[4], 4, Street::flop, ActionType::check),
                                  sampleMarker(hands[6], 5, Street::flop, ActionType::fold)};
    // Each marked hand is listed once, so four markers give three ids.
    occurrence.handIds = {hands[1].id, hands[4].id, hands[6].id};
    occurrence.featuredHandId = hands[1].id;
    occurrence.featuredDecisionPointIndex = 3;
    // The highlight names a hand without markers, so its row reads "Marked hand".
    return SessionReviewActivity{AnalysisScope{"Hero", GameFormat::cash}, occurrence, hands[2].id,
                                 std::nullopt, "preflop.passive_preflop_gap", "Passive Preflop Entries"};
}

} // namespace

void installSessionReviewSample(QQmlEngine& engine) {
    // The view models get this object as their owner, and it goes with the engine; the map holds
    // only plain pointers.
    auto* owner = new QObject(&engine);
    std::vector<ParsedHand> hands;
    for (int index = 0; index < 14; ++index) hands.push_back(sampleReviewHand(index));
    const SessionReviewActivity review = sampleReview(hands);
    auto make = [&](DashboardSessionReviewViewModel::LoadHands load) {
        return QVariant::fromValue<QObject*>(new DashboardSessionReviewViewModel(review, std::move(load), {}, owner));
    };
    QVariantMap samples;
    samples.insert(QStringLiteral("loading"), make({})); // no loader: it stays loading
    // The hands are captured by value because the loader can run after this function has returned.
    samples.insert(QStringLiteral("populated"), make([hands](const LeakSessionOccurrence&, const AnalysisScope&) { return hands; }));
    samples.insert(QStringLiteral("failed"), make([](const LeakSessionOccurrence&, const AnalysisScope&) -> std::vector<ParsedHand> {
        throw SessionReviewService::Failure(SessionReviewService::Failure::Kind::scopeMismatch);
    }));
    samples.insert(QStringLiteral("empty"), make([](const LeakSessionOccurrence&, const AnalysisScope&) {
        return std::vector<ParsedHand>{};
    }));
    engine.rootContext()->setContextProperty(QStringLiteral("sessionReviewSamples"), samples);
}
