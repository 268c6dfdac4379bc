/*
 * Runs SessionReviewService over SQLite repositories that hold one account, one session and five
 * hands, and checks the occurrences, hands, snapshots and replays it gives for a leak. SetUp
 * stores the rows, leak() builds evidence that points at actions of those hands, and service()
 * wraps the two shared repositories for each call. Refusals go through failureOf, which turns the
 * service's Failure into its kind, so a test compares kinds and not messages. The database and the
 * hand repository are the state shared within a test, while leaks and services are built anew on
 * each call.
 */
#include "application/sessionreview/SessionReviewService.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLiteSessionRepository.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace oxa {
namespace {

using namespace testing;
using Kind = SessionReviewService::Failure::Kind;

// The stored hands, except that the session reads give one action a type of another word, as
// when a hand is stored again after its evidence was found.
class RestoredHandRepository final : public SQLiteHandRepository {
public:
    using SQLiteHandRepository::SQLiteHandRepository;
    // Empty by default, and then the repository reads just like its base. A test sets it after
    // SetUp, so hands and evidence are already built with the original type.
    std::optional<Uuid> retypedAction;

    // The change is made to the fetched copies after the base query, so the stored rows and the
    // fixture's own hands keep the type they were saved with.
    std::vector<ParsedHand> fetchFilteredHands(const HandFilter& filter) override {
        std::vector<ParsedHand> hands = SQLiteHandRepository::fetchFilteredHands(filter);
        for (ParsedHand& hand : hands)
            for (HandAction& action : hand.actions)
                if (retypedAction && action.id == *retypedAction) action.type = ActionType::raise;
        return hands;
    }
};

// One cash session of Ann with four hands (two at the same minute, one without evidence), and
// one hand of hers stored without a session. The leak's evidence: the preflop call of
// `early`, the flop fold and the preflop call of `twice`, the preflop call of `alone`.
class SessionReviewServiceTest : public ::testing::Test {
protected:
    // Parents go in before the rows that name them: the session carries Ann's id, and four of the
    // hands carry the session's id.
    void SetUp() override {
        database.insertIdentity(ann);
        played = session(ann.id, "PokerStars", SessionSource::imported, GameFormat::cash, at(0));
        database.insertSession(played);
        early = store(handOf("2001", at(1), 1.5), played.id);
        twice = store(handOf("2002", at(5), -2), played.id);
        sameMinute = store(handOf("2003", at(5), 4), played.id);
        quiet = store(handOf("2004", at(3), 0.5), played.id);
        alone = store(handOf("2005", at(40), 7));
    }

    // Each hand follows the same call-preflop line, so the action indexes agree between hands: 1
    // is the hero's call and 4 the hero's fold. The account id is set besides the hero name, which
    // ties the hand to Ann's account.
    ParsedHand handOf(const std::string& number, Date when, double result) {
        ParsedHand value = hand("PokerStars", number, "Ann", when, HeroLine::callPreflop);
        value.pokerIdentityID = ann.id;
        value.heroResult = result;
        return value;
    }
    // Returns the very hand it inserted, so that the fixture can later refer to its id and its
    // actions. Without a session id the hand is stored outside any session.
    ParsedHand store(ParsedHand value, std::optional<Uuid> sessionId = std::nullopt) {
        database.insertHand(value, sessionId);
        return value;
    }
    // The hero's action of the call-preflop line on a street: the call (index 1) or the fold (4).
    static const HandAction& heroAction(const ParsedHand& value, Street street) {
        // The street must be one where the hero acts, preflop or flop here, because the search
        // result is dereferenced directly. The reference points into the given hand, so that hand
        // has to outlive it.
        return *std::find_if(value.actions.begin(), value.actions.end(),
                             [&](const HandAction& action) { return action.isHero && action.street == street; });
    }
    // Each call draws a new random leak id, so results compared across two calls can match only if
    // they do not depend on it. The flop spot of `twice` is passed ahead of its preflop spot, so
    // the evidence does not arrive in the order of the actions.
    Leak leak(GameFormat format = GameFormat::cash, std::vector<LeakEvidenceSpot> more = {}) const {
        std::vector<LeakEvidenceSpot> spots = {heroEvidenceSpot(early, Street::preflop), heroEvidenceSpot(twice, Street::flop),
                                               heroEvidenceSpot(twice, Street::preflop), heroEvidenceSpot(alone, Street::preflop)};
        // Extra spots are added behind the four standing ones, so a widened leak still has the
        // occurrences of the plain one.
        spots.insert(spots.end(), more.begin(), more.end());
        return Leak(Uuid::random(), ann.id, "Ann", format, "limp", LeakLifecycle::new_, LeakFixState::awareness, at(0),
                    at(0), 0.6, LeakSeverity::medium, 2.0, 40, LeakTargetBounds{0, 30}, 100, LeakSampleKind::hands,
                    std::nullopt,
                    LeakEvidenceSet(std::move(spots)),
                    0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {});
    }
    // A new service each time, but over the same two repositories, so a retypedAction set on
    // `hands` shows in the next call.
    SessionReviewService service() const { return SessionReviewService{hands, sessions}; }
    // Searches the full list by occurrence id. For the session's occurrence that is the session's
    // id, for a hand without a session the hand's own id. It throws when nothing matches, which
    // ends the test with the id in the message.
    LeakSessionOccurrence occurrenceOf(const Uuid& id) const {
        for (const auto& occurrence : service().occurrences(leak(), scope))
            if (occurrence.id == id) return occurrence;
        throw std::runtime_error("no occurrence " + id.string());
    }
    // Empty means the call raised no Failure. Any other exception passes through and fails the
    // test, so it cannot be mistaken for a refusal.
    static std::optional<Kind> failureOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const SessionReviewService::Failure& failure) {
            return failure.kind();
        }
        return std::nullopt;
    }

    // Members are initialised in the order of declaration: the repositories below take this
    // database's handle and the scope takes Ann's id, so both must be declared first.
    RepositoryDatabase database;
    PokerIdentity ann = identity(PokerSiteID::pokerStars, "Ann");
    Session played;
    ParsedHand early, twice, sameMinute, quiet, alone;
    // Held as the derived type, because a test needs to reach retypedAction through it.
    std::shared_ptr<RestoredHandRepository> hands = std::make_shared<RestoredHandRepository>(database.handle());
    std::shared_ptr<SQLiteSessionRepository> sessions = std::make_shared<SQLiteSessionRepository>(database.handle());
    AnalysisScope scope{ann.id, "Ann", GameFormat::cash};
};

TEST_F(SessionReviewServiceTest, HandsOfAnOccurrence) {
    // The session's hands include the one without evidence; the two hands of minute 5 come in
    // the order of their id texts.
    std::vector<std::string> tied = {twice.handNumber, sameMinute.handNumber};
    // The ids differ from run to run, so the expected order of the tied pair is worked out here.
    // If the id of 2003 sorts before that of 2002, the list becomes 2003, 2002, 2004, 2001.
    if (sameMinute.id.string() < twice.id.string()) std::swap(tied[0], tied[1]);
    // Latest hand first: the pair of minute 5, then minute 3, then minute 1.
    const std::vector<std::string> sessionOrder = {tied[0], tied[1], "2004", "2001"};

    EXPECT_EQ(handNumbers(service().loadHands(occurrenceOf(played.id), scope)), sessionOrder);
    // Without a session only the evidence hands inside the scope count.
    EXPECT_EQ(handNumbers(service().loadHands(occurrenceOf(alone.id), scope)), std::vector<std::string>{"2005"});
    // Only the game format is compared; the other hero's reads find nothing of Ann's.
    EXPECT_EQ(failureOf([&] { service().loadHands(occurrenceOf(played.id), scope.withGameFormat(GameFormat::tournament)); }),
              Kind::scopeMismatch);
    // The format agrees, so nothing is refused. The read for Bob simply matches no hand and gives
    // an empty list.
    EXPECT_TRUE(service().loadHands(occurrenceOf(played.id), AnalysisScope{"Bob", GameFormat::cash}).empty());
}

TEST_F(SessionReviewServiceTest, SnapshotFindsTheOccurrenceByItsIdOrItsSession) {
    // The snapshot counts four hands although evidence lies in two of them, as the whole session
    // is loaded and not just its marked hands.
    const SessionReviewSnapshot bySession = service().loadSnapshot(leak(), played.id, scope);
    EXPECT_EQ(bySession.occurrence, occurrenceOf(played.id));
    EXPECT_EQ(bySession.hands.size(), 4u);
    // A hand stored without a session is found under its own id, and its occurrence carries no
    // session id.
    const SessionReviewSnapshot byOwnId = service().loadSnapshot(leak(), alone.id, scope);
    EXPECT_EQ(byOwnId.occurrence.sessionId, std::nullopt);
    EXPECT_EQ(handNumbers(byOwnId.hands), std::vector<std::string>{"2005"});

    // `quiet` belongs to the session, but its id is neither a session's nor an occurrence's, so
    // the lookup finds nothing.
    EXPECT_EQ(failureOf([&] { service().loadSnapshot(leak(), quiet.id, scope); }), Kind::sessionUnavailable);
    // Here the leak has the other format and the scope is unchanged, the reverse of the mismatch
    // in the test of loaded hands.
    EXPECT_EQ(failureOf([&] { service().loadSnapshot(leak(GameFormat::tournament), played.id, scope); }),
              Kind::scopeMismatch);
}

// A single occurrence is read from its own session's evidence: it must be the one the whole
// list gives, whichever other sessions and session-less hands the leak's evidence holds.
TEST_F(SessionReviewServiceTest, AnOccurrenceReadAloneIsTheOneTheListGives) {
    Session later = session(ann.id, "PokerStars", SessionSource::imported, GameFormat::cash, at(60));
    database.insertSession(later);
    // Two spots of this one hand are added below. They share a session, so they add one occurrence
    // and not two.
    const ParsedHand next = store(handOf("2006", at(61), -3), later.id);
    const ParsedHand loose = store(handOf("2007", at(90), 2));
    const Leak wide = leak(GameFormat::cash, {heroEvidenceSpot(next, Street::flop), heroEvidenceSpot(next, Street::preflop),
                                              heroEvidenceSpot(loose, Street::preflop)});
    const std::vector<LeakSessionOccurrence> listed = service().occurrences(wide, scope);
    // Seven spots fall into four occurrences: the first session with three spots, the later one
    // with two, and the hands 2005 and 2007 on their own. The assert also keeps the loop below
    // from passing on an empty list.
    ASSERT_EQ(listed.size(), 4u);
    for (const LeakSessionOccurrence& occurrence : listed) {
        EXPECT_EQ(service().occurrence(wide, occurrence.id, scope), occurrence) << occurrence.title;
        if (occurrence.sessionId) {
            EXPECT_EQ(service().occurrence(wide, *occurrence.sessionId, scope), occurrence) << occurrence.title;
        }
    }
    // The added evidence does not touch `quiet`, so its id still names no occurrence.
    EXPECT_EQ(failureOf([&] { service().occurrence(wide, quiet.id, scope); }), Kind::sessionUnavailable);
    EXPECT_EQ(failureOf([&] { service().occurrence(wide, later.id, scope.withGameFormat(GameFormat::tournament)); }),
              Kind::scopeMismatch);
}

TEST_F(SessionReviewServiceTest, ReplayPositionsTheMarkedDecision) {
    struct Case {
        const char* name;
        const ParsedHand* hand;
        std::optional<Uuid> heroActionID;
        // Index of the action within the hand, or empty when the replay has no decision to open
        // at.
        std::optional<int64_t> decision;
    };
    const Case cases[] = {
        {"an unmarked hand without a decision opens with none", &quiet, std::nullopt, std::nullopt},
        {"of two markers the lower index is taken", &twice, std::nullopt, 1},
        {"the named marker of the hand", &twice, heroAction(twice, Street::flop).id, 4},
        {"a one-marker hand", &early, heroAction(early, Street::preflop).id, 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The session argument stays the same in each row. What decides the result is the hand and
        // whether an action is named: for `twice`, no name gives index 1 and naming the flop fold
        // gives 4.
        const SessionReviewReplay replay = service().replay(leak(), played.id, row.hand->id, row.heroActionID, scope);
        EXPECT_EQ(replay.timeline.hand.id, row.hand->id);
        EXPECT_EQ(replay.decisionPointIndex, row.decision);
        if (!row.decision) {
            EXPECT_EQ(replay.initialStepIndex(), 0);
        } else {
            // The step before the decision's own: the table as the player faced it.
            const auto step = static_cast<size_t>(replay.initialStepIndex() + 1);
            // Stops before the vector is read out of range. A negative sum would turn into a huge
            // size_t and fail here as well.
            ASSERT_LT(step, replay.timeline.snapshots.size());
            EXPECT_EQ(replay.timeline.snapshots[step].actionIndex, row.decision);
        }
    }
}

TEST_F(SessionReviewServiceTest, ReplayChecksScopeThenSessionThenHandThenDecision) {
    // An id that names no session, hand or action.
    const Uuid stranger = Uuid::random();
    const Uuid villainAction = twice.actions[0].id; // in the hand, but no marker carries it
    struct Case {
        const char* name;
        Leak leak;
        // Passed as the id to look up, so it may be a session's id or, as with `alone`, an
        // occurrence's own id.
        Uuid session;
        Uuid hand;
        std::optional<Uuid> heroActionID;
        Kind expected;
    };
    // The first three rows also carry wrong ids for the later checks, so the expected kind comes
    // out only if the earlier check runs first. In the last row `quiet` is refused because an
    // action is named; without one, the same hand opens with no decision.
    const Case cases[] = {
        {"another format, whatever the ids", leak(GameFormat::tournament), stranger, stranger, stranger,
         Kind::scopeMismatch},
        {"a session outside the leak, whatever the hand", leak(), stranger, stranger, stranger,
         Kind::sessionUnavailable},
        {"a hand outside the occurrence, whatever the action", leak(), alone.id, twice.id, stranger,
         Kind::handUnavailable},
        {"an action that no marker carries", leak(), played.id, twice.id, villainAction, Kind::decisionUnavailable},
        {"a marker of another hand", leak(), played.id, twice.id, heroAction(early, Street::preflop).id,
         Kind::decisionUnavailable},
        {"a hand of the session that is not its evidence, with an action", leak(), played.id, quiet.id,
         heroAction(quiet, Street::preflop).id, Kind::decisionUnavailable},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(failureOf([&] { service().replay(row.leak, row.session, row.hand, row.heroActionID, scope); }),
                  row.expected);
    }
}

TEST_F(SessionReviewServiceTest, AMarkedActionStoredAgainWithAnotherTypeIsNoLongerTheDecision) {
    // The evidence of `early` was recorded for a call, and from here on the repository returns
    // that same action id as a raise.
    hands->retypedAction = heroAction(early, Street::preflop).id;
    // Evidence that no longer fits is refused and not passed over: the hand does not open without
    // a decision, as an unmarked hand would.
    EXPECT_EQ(failureOf([&] { service().replay(leak(), played.id, early.id, std::nullopt, scope); }),
              Kind::decisionUnavailable);
    // Naming the action does not get round the comparison, since its id still matches but its type
    // does not.
    EXPECT_EQ(failureOf([&] {
                  service().replay(leak(), played.id, early.id, heroAction(early, Street::preflop).id, scope);
              }),
              Kind::decisionUnavailable);
}

TEST_F(SessionReviewServiceTest, FailuresReadAsTheirSentences) {
    // The texts are compared in full, so a change of wording has to be made here too.
    EXPECT_EQ(SessionReviewService::Failure(Kind::scopeMismatch).description(),
              "This review belongs to another poker account or game format.");
    EXPECT_EQ(SessionReviewService::Failure(Kind::handUnavailable).description(),
              "That hand is not available in this session.");
}

} // namespace
} // namespace oxa
