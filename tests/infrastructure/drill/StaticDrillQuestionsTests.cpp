// The questions of leaks whose good answers are fixed in the catalogue (no strategy row grades
// them), asked of authored, generated and fixture hands: a question never calls raising, betting
// or calling good facing a bet when the hero has nothing, nor folding or checking good with a
// hand that goes on, and one pot reads the same big-blind figure in every line of a question.

#include "../bench/common/GeneratedHandHistories.h"
#include "TestPaths.h"
#include "application/analysis/LeakOpportunityBuilder.h"
#include "application/drill/DrillActionOptions.h"
#include "application/drill/DrillScreenCopy.h"
#include "application/drill/DrillScreenPresenter.h"
#include "application/practice/PokerHandEvaluator.h"
#include "infrastructure/drill/DrillServiceFixture.h"
#include "infrastructure/handhistory/CoinPokerParser.h"
#include "infrastructure/handhistory/DefaultHandHistoryTextLoader.h"
#include "infrastructure/handhistory/GGPokerParser.h"
#include "infrastructure/import/HandHistorySourceInspectorTestSupport.h"
#include "infrastructure/leakcorpus/LeakProfiles.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <filesystem>

namespace oxa {
namespace {

constexpr const char* passiveInPositionLeak = "position.too_passive_ip";

// How the hero in position answers Vic's flop: Vic bets $1 and the hero folds or calls, Vic
// checks and the hero checks behind or bets $2, or Vic's $1 is all he has left and the hero calls.
enum class FlopLine { betAndFold, betAndCall, checkedTo, checkedToAndBet, allInAndCall };

// Nick opens the button to $1.25 at $0.25/$0.50, the big blind (Vic) calls and the flop comes.
// The pot before the hero's flop decision is $3.75 (7.5 big blinds) facing the bet and $2.75
// (5.5) checked to. Nothing but checks follow a call, and Vic takes the river with a bet; after
// the all-in the board is dealt out and Vic shows queens.
std::string buttonVersusBigBlind(int number, const std::string& hero, const std::string& board, FlopLine line) {
    const std::string flop = board.substr(0, 8);
    const std::string turn = board.substr(9, 2);
    const std::string river = board.substr(12, 2);
    std::string text = fmt::format(
        "PokerStars Hand #26010{:05}: Hold'em No Limit ($0.25/$0.50 USD) - 2024/02/01 15:{:02}:00 ET\n"
        "Table 'Beta' 6-max Seat #1 is the button\n"
        "Seat 1: Nick ($50.00 in chips)\n"
        "Seat 2: Sam ($50.00 in chips)\n"
        "Seat 3: Vic (${} in chips)\n"
        "Seat 4: Ann ($50.00 in chips)\n"
        "Seat 5: Bob ($50.00 in chips)\n"
        "Seat 6: Cid ($50.00 in chips)\n"
        "Sam: posts small blind $0.25\n"
        "Vic: posts big blind $0.50\n"
        "*** HOLE CARDS ***\n"
        "Dealt to Nick [{}]\n"
        "Ann: folds\n"
        "Bob: folds\n"
        "Cid: folds\n"
        "Nick: raises $0.75 to $1.25\n"
        "Sam: folds\n"
        "Vic: calls $0.75\n"
        "*** FLOP *** [{}]\n",
        number, number % 60, line == FlopLine::allInAndCall ? "2.25" : "50.00", hero, flop);
    const std::string seats = "Seat 2: Sam (small blind) folded before Flop\n"
                              "Seat 4: Ann folded before Flop (didn't bet)\n"
                              "Seat 5: Bob folded before Flop (didn't bet)\n"
                              "Seat 6: Cid folded before Flop (didn't bet)\n";
    if (line == FlopLine::betAndFold)
        return text + "Vic: bets $1.00\n"
                      "Nick: folds\n"
                      "Uncalled bet ($1.00) returned to Vic\n"
                      "Vic collected $2.75 from pot\n"
                      "Vic: doesn't show hand\n"
                      "*** SUMMARY ***\n"
                      "Total pot $2.75 | Rake $0\n"
                      "Board [" + flop + "]\n"
                      "Seat 1: Nick (button) folded on the Flop\n"
                      "Seat 3: Vic (big blind) collected ($2.75)\n" + seats;
    if (line == FlopLine::checkedToAndBet)
        return text + "Vic: checks\n"
                      "Nick: bets $2.00\n"
                      "Vic: folds\n"
                      "Uncalled bet ($2.00) returned to Nick\n"
                      "Nick collected $2.75 from pot\n"
                      "Nick: doesn't show hand\n"
                      "*** SUMMARY ***\n"
                      "Total pot $2.75 | Rake $0\n"
                      "Board [" + flop + "]\n"
                      "Seat 1: Nick (button) collected ($2.75)\n"
                      "Seat 3: Vic (big blind) folded on the Flop\n" + seats;
    if (line == FlopLine::allInAndCall)
        return text + fmt::format("Vic: bets $1.00 and is all-in\n"
                                  "Nick: calls $1.00\n"
                                  "*** TURN *** [{}] [{}]\n"
                                  "*** RIVER *** [{} {}] [{}]\n"
                                  "*** SHOW DOWN ***\n"
                                  "Vic: shows [Qs Qc] (a pair of Queens)\n"
                                  "Nick: shows [{}] (high card)\n"
                                  "Vic collected $4.75 from pot\n"
                                  "*** SUMMARY ***\n"
                                  "Total pot $4.75 | Rake $0\n"
                                  "Board [{}]\n"
                                  "Seat 1: Nick (button) showed [{}] and lost\n"
                                  "Seat 3: Vic (big blind) showed [Qs Qc] and won ($4.75)\n",
                                  flop, turn, flop, turn, river, hero, board, hero) +
               seats;
    const bool called = line == FlopLine::betAndCall;
    const std::string pot = called ? "$4.75" : "$2.75";
    text += called ? "Vic: bets $1.00\nNick: calls $1.00\n" : "Vic: checks\nNick: checks\n";
    return text + fmt::format("*** TURN *** [{}] [{}]\n"
                              "Vic: checks\n"
                              "Nick: checks\n"
                              "*** RIVER *** [{} {}] [{}]\n"
                              "Vic: bets $2.00\n"
                              "Nick: folds\n"
                              "Uncalled bet ($2.00) returned to Vic\n"
                              "Vic collected {} from pot\n"
                              "Vic: doesn't show hand\n"
                              "*** SUMMARY ***\n"
                              "Total pot {} | Rake $0\n"
                              "Board [{}]\n"
                              "Seat 1: Nick (button) folded on the River\n"
                              "Seat 3: Vic (big blind) collected ({})\n",
                              flop, turn, flop, turn, river, pot, pot, board, pot) +
           seats;
}

// The decisions the leak analysis finds in the hands, with their hands.
struct DecisionOfHand {
    const ParsedHand* hand;
    LeakEvidenceSpot spot;
};

std::vector<DecisionOfHand> decisionsOf(const std::vector<ParsedHand>& hands) {
    const auto analysis = LeakOpportunityBuilder{}.analyze(hands);
    std::vector<DecisionOfHand> decisions;
    for (size_t index = 0; index < hands.size(); ++index)
        analysis->forEachOpportunityOfHand(index, [&](const LeakOpportunity& opportunity) {
            if (opportunity.decision) decisions.push_back({&hands[index], opportunity.decision->evidenceSpot});
        });
    return decisions;
}

// The hero's decision in position of one hand.
std::optional<LeakEvidenceSpot> passiveInPositionSpot(const ParsedHand& hand) {
    const std::vector<ParsedHand> hands{hand};
    for (const DecisionOfHand& decision : decisionsOf(hands))
        if (decision.spot.kind == DecisionOpportunityKind::passiveInPosition) return decision.spot;
    return std::nullopt;
}

bool facesABet(const ParsedHand& hand, const LeakEvidenceSpot& spot) {
    const auto decision = LeakDecisionSpotResolver::resolve(hand, spot);
    return decision && spot.street != Street::preflop && DrillActionOptions::facesAggression(hand, *decision);
}

// Below a pair by the practice evaluator, with no four cards of a suit and no four ranks within
// five that a hole card belongs to: nothing a coach would put more chips in with.
bool isAir(const ParsedHand& hand, const LeakEvidenceSpot& spot) {
    const std::vector<Card> hole = hand.heroHoleCards.value_or(spot.heroCards);
    std::vector<Card> cards = hole;
    cards.insert(cards.end(), spot.boardCards.begin(), spot.boardCards.end());
    if (hole.size() != 2 || cards.size() < 5) return false;
    if (PokerHandEvaluator::bestHand(cards).category > 0) return false;
    if (spot.boardCards.size() == 5) return true;
    for (const Suit suit : {Suit::spades, Suit::hearts, Suit::diamonds, Suit::clubs}) {
        const auto ofSuit = std::count_if(cards.begin(), cards.end(), [&](const Card& card) { return card.suit == suit; });
        const bool held = std::any_of(hole.begin(), hole.end(), [&](const Card& card) { return card.suit == suit; });
        if (ofSuit >= 4 && held) return false;
    }
    const auto valuesOf = [](const std::vector<Card>& of) {
        unsigned values = 0;
        for (const Card& card : of) {
            const int value = PokerHandEvaluator::cardValue(card.rank);
            values |= 1u << value;
            if (value == 14) values |= 1u << 1;
        }
        return values;
    };
    const unsigned all = valuesOf(cards);
    const unsigned held = valuesOf(hole);
    for (int low = 1; low <= 10; ++low) {
        const unsigned window = 0x1Fu << low;
        if (std::popcount(all & window) >= 4 && (held & window) != 0) return false;
    }
    return true;
}

// A full house or better that the hole cards make: no coach folds it or checks it behind.
bool isAMonster(const ParsedHand& hand, const LeakEvidenceSpot& spot) {
    const std::vector<Card> hole = hand.heroHoleCards.value_or(spot.heroCards);
    std::vector<Card> cards = hole;
    cards.insert(cards.end(), spot.boardCards.begin(), spot.boardCards.end());
    if (hole.size() != 2 || cards.size() < 5) return false;
    constexpr int fullHouse = 6;
    const int boardAlone = spot.boardCards.size() == 5 ? PokerHandEvaluator::bestHand(spot.boardCards).category : 0;
    return PokerHandEvaluator::bestHand(cards).category >= fullHouse && boardAlone < fullHouse;
}

bool putsChipsIn(const DrillScenario& question) {
    return std::any_of(question.correctActions.begin(), question.correctActions.end(), [](ActionType action) {
        return action == ActionType::call || action == ActionType::bet || action == ActionType::raise ||
               action == ActionType::allIn;
    });
}

std::vector<ParsedHand> parsedFile(const HandHistoryParser& parser, const std::filesystem::path& file) {
    HandHistoryParseResult parsed = parser.parse(DefaultHandHistoryTextLoader().loadText(file));
    return std::move(parsed.hands);
}

class StaticDrillQuestions : public testing::DrillServiceFixture {
protected:
    std::vector<std::string> staticLeaks() const {
        std::vector<std::string> ids;
        for (const LeakSpec& spec : testing::shippedLeakCatalogue().implementedSpecs())
            if (spec.trainingMode == LeakTrainingMode::staticAwareness) ids.push_back(spec.id);
        return ids;
    }

    // Every static-answer question the decisions of the hands make, of every such leak; each one
    // facing a bet that calls for chips is not asked of air. The number of air decisions facing
    // a bet that were looked at.
    int expectNoAirAsked(const DrillService& drillService, const std::vector<ParsedHand>& played) {
        int airFacingABet = 0;
        const std::vector<std::string> leakIds = staticLeaks();
        for (const DecisionOfHand& decision : decisionsOf(played)) {
            const bool air = facesABet(*decision.hand, decision.spot) && isAir(*decision.hand, decision.spot);
            airFacingABet += air ? 1 : 0;
            for (const std::string& leakId : leakIds) {
                const auto question = drillService.makeScenario(*decision.hand, decision.spot, leakId);
                if (!question) continue;
                EXPECT_EQ(question->policySource, StrategyPolicySource::staticSpec);
                EXPECT_FALSE(air && putsChipsIn(*question))
                    << leakId << " asks hand " << decision.hand->handNumber << " on the "
                    << rawValue(decision.spot.street) << ": " << question->contextDescription;
                EXPECT_FALSE(!putsChipsIn(*question) && isAMonster(*decision.hand, decision.spot))
                    << leakId << " has hand " << decision.hand->handNumber << " folded or checked on the "
                    << rawValue(decision.spot.street) << ": " << question->contextDescription;
            }
        }
        return airFacingABet;
    }

    // Generated PokerStars hands of the hero, renamed to the fixture's hero.
    std::vector<ParsedHand> generatedHands(int files, int handsPerFile) {
        const std::filesystem::path folder = testing::makeTemporaryFolder("oxa-static-drill");
        bench::HandHistoryWriter(116, 116'000'000'000, 0).writeFolder(folder, "Static", files, handsPerFile);
        std::vector<ParsedHand> written;
        const PokerStarsParser parser;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::string text = DefaultHandHistoryTextLoader().loadText(entry.path());
            for (size_t at = text.find("Hero"); at != std::string::npos; at = text.find("Hero", at))
                text.replace(at, 4, "Nick");
            HandHistoryParseResult parsed = parser.parse(text);
            for (ParsedHand& hand : parsed.hands) written.push_back(std::move(hand));
        }
        std::filesystem::remove_all(folder);
        return written;
    }

    // Stores the hands in one transaction and runs the analysis of an import over them.
    void analyse(std::vector<ParsedHand>& played) {
        for (ParsedHand& hand : played) hand.pokerIdentityID = identity.id;
        database.write([&](DatabaseConnection& connection) {
            for (const ParsedHand& hand : played) insertRecord(connection, HandRecord::fromHand(hand, std::nullopt));
        });
        PostImportAnalysisService analysis(
            AnalysisScopeResolver{hands},
            makeLeakDetectionService(hands, leaks, StatsService{hands}, testing::shippedLeakSpecs()),
            std::make_shared<testing::RecordingProfileService>(),
            std::make_shared<testing::RecordingObservationSource>());
        runTask(analysis.analyzeAfterImport(static_cast<int>(played.size()), identity, {GameFormat::cash}));
    }
};

TEST_F(StaticDrillQuestions, NeverGradeAirGoodFacingABet) {
    const auto drillService = service();

    // Authored decisions of the button facing the big blind's flop bet, or checked to: whether
    // the leak's question is asked. Facing the bet, a strong hand or a good draw goes on by calling
    // or raising, so only its fold is asked; checked to, the raiser's stab with air is asked only
    // on a flop that favours it.
    const struct {
        const char* hero;
        const char* board;
        FlopLine line;
        bool asked;
    } authored[] = {
        {"2c 7d", "9s Ks 6h 3c 4d", FlopLine::betAndCall, false},
        {"2h 3d", "9s Ks 6h Tc 4d", FlopLine::betAndCall, false},
        {"Qc 2s", "9s Ks 6h Tc 4d", FlopLine::betAndCall, false},
        {"Td 3h", "9s Ks 6h 2c 4d", FlopLine::betAndCall, false},
        {"7d 7h", "Ad Qh 8d 2c 4s", FlopLine::betAndFold, false},
        {"Kh 5d", "Kc 7s 2h 3d 9c", FlopLine::betAndCall, false},
        {"Ah Kd", "Kc 7s 2h 3d 9c", FlopLine::betAndCall, false},
        {"Qs Qh", "Jc 7s 2h 3d 9c", FlopLine::betAndFold, true},
        {"7d 7c", "Kc 7s 2h 3d 9c", FlopLine::betAndCall, false},
        {"8s 7s", "9s 6d 2s Kc Ah", FlopLine::betAndCall, false},
        {"8d 7c", "9s 6d 2h Kc Ah", FlopLine::betAndFold, true},
        // Nobody is left to raise, and the call was right.
        {"Ah Kd", "Kc 7s 2h 3d 9c", FlopLine::allInAndCall, false},
        {"2c 7d", "9s Ks 6h 3c 4d", FlopLine::checkedTo, false},
        {"Td 3h", "9s Ks 6h 2c 4d", FlopLine::checkedTo, false},
        {"2c 7d", "9s Kc 6h 3c 4d", FlopLine::checkedTo, true},
        {"2c 3d", "Qs Kc 7h 3c 4d", FlopLine::checkedTo, true},
    };
    std::vector<ParsedHand> authoredHands;
    for (size_t index = 0; index < std::size(authored); ++index) {
        const auto& row = authored[index];
        ParsedHand hand = PokerStarsParser().parseHand(
            buttonVersusBigBlind(static_cast<int>(index), row.hero, row.board, row.line), "PokerStars");
        authoredHands.push_back(std::move(hand));
    }
    for (size_t index = 0; index < authoredHands.size(); ++index) {
        const ParsedHand& hand = authoredHands[index];
        const auto& row = authored[index];
        const std::optional<LeakEvidenceSpot> spot = passiveInPositionSpot(hand);
        ASSERT_TRUE(spot) << row.hero << " on " << row.board;
        const auto question = drillService->makeScenario(hand, *spot, passiveInPositionLeak);
        EXPECT_EQ(question.has_value(), row.asked) << row.hero << " on " << row.board;
        if (question) {
            const std::vector<ActionType> good = row.line == FlopLine::checkedTo
                                                     ? std::vector<ActionType>{ActionType::bet}
                                                     : std::vector<ActionType>{ActionType::call, ActionType::raise};
            EXPECT_EQ(question->correctActions, good);
        }
    }
    EXPECT_GT(expectNoAirAsked(*drillService, authoredHands), 0);

    // The hands of the repository's fixtures, of all three sites.
    const std::filesystem::path fixtures = test::fixturesDir() / "handhistory";
    std::vector<ParsedHand> fixtureHands;
    for (const char* name : {"cash-6max.txt", "cut-off.txt", "split-pot.txt", "tournament.txt", "zoom.txt"})
        for (ParsedHand& hand : parsedFile(PokerStarsParser(), fixtures / "pokerstars" / name))
            fixtureHands.push_back(std::move(hand));
    for (const char* name : {"cash.txt", "tournament.txt"}) {
        for (ParsedHand& hand : parsedFile(GGPokerParser(), fixtures / "ggpoker" / name))
            fixtureHands.push_back(std::move(hand));
        for (ParsedHand& hand : parsedFile(CoinPokerParser(), fixtures / "coinpoker" / name))
            fixtureHands.push_back(std::move(hand));
    }
    ASSERT_FALSE(fixtureHands.empty());
    expectNoAirAsked(*drillService, fixtureHands);

    // A generated account: every decision of its hands, then its own Too Passive in Position drill.
    // Beside hands of all kinds of play, the account's hero checks behind whenever the flop is
    // checked to the button, so that passive play in position is its leak.
    std::vector<ParsedHand> generated = generatedHands(4, 500);
    const auto& profiles = corpus::shippedLeakProfiles();
    const auto passive = std::find_if(profiles.begin(), profiles.end(), [](const corpus::LeakProfile& profile) {
        return std::string_view(profile.leakId) == passiveInPositionLeak;
    });
    ASSERT_NE(passive, profiles.end());
    const corpus::GeneratedImport checkedBehind =
        corpus::generateImport(*passive, {200, 200}, 116, 1709546400, 2000000, "Nick");
    for (ParsedHand& hand : PokerStarsParser().parse(checkedBehind.text).hands) generated.push_back(std::move(hand));
    EXPECT_GT(expectNoAirAsked(*drillService, generated), 0);
    analyse(generated);
    const std::optional<Leak> leak = leaks->fetchLeak(passiveInPositionLeak, scope);
    ASSERT_TRUE(leak) << "the generated account shows no passive play in position";
    const std::map<Uuid, ParsedHand> evidence =
        LeakEvidenceService{hands}.evidenceHands(leak->evidenceSpots.storage(), scope);
    int asked = 0;
    int airFacingABet = 0;
    for (const LeakEvidenceSpot& spot : leak->evidenceSpots) {
        const ParsedHand& hand = evidence.at(spot.handId);
        const bool air = facesABet(hand, spot) && isAir(hand, spot);
        airFacingABet += air ? 1 : 0;
        const auto question = drillService->makeScenario(hand, spot, passiveInPositionLeak);
        if (question) ++asked;
        EXPECT_FALSE(air && question) << hand.handNumber << ": " << spot.situationSummary();
    }
    EXPECT_GT(airFacingABet, 0) << "the evidence holds no air facing a bet";
    // The count offered on the dashboard is of the questions the rule lets a drill ask.
    EXPECT_EQ(drillService->availability(*leak).eligibleScenarioCount, asked);
    const DrillSession session = drillService->generateDrillSession(passiveInPositionLeak, scope, 10, false);
    EXPECT_EQ(session.scenarios.size(), static_cast<size_t>(std::min(asked, 10)));
    for (const DrillScenario& question : session.scenarios) {
        testing::expectGeneratedQuestionInvariants(question);
        const ParsedHand& hand = evidence.at(question.handId);
        const auto spot = std::find_if(leak->evidenceSpots.begin(), leak->evidenceSpots.end(), [&](const auto& kept) {
            return kept.handId == question.handId;
        });
        ASSERT_NE(spot, leak->evidenceSpots.end());
        EXPECT_FALSE(facesABet(hand, *spot) && isAir(hand, *spot)) << question.contextDescription;
    }
}

TEST_F(StaticDrillQuestions, NeverGradeFoldingOrCheckingAStrongHandGood) {
    const auto drillService = service();

    // The button's flop against the big blind: it calls Vic's bet, where folding is the leak's
    // answer, or bets when checked to, where checking is. Whether the question is asked.
    const struct {
        const char* leakId;
        const char* hero;
        const char* board;
        FlopLine line;
        bool asked;
    } authored[] = {
        // Air folds to a flop bet; a pair, a strong hand or a good draw goes on.
        {"postflop.fold_to_aggression_too_little", "2c 7d", "9s Ks 6h 3c 4d", FlopLine::betAndCall, true},
        {"postflop.fold_to_aggression_too_little", "Qc Jd", "9s 5s 2h 3c 4d", FlopLine::betAndCall, true},
        {"postflop.fold_to_aggression_too_little", "Kh 5d", "Kc 7s 2h 3d 9c", FlopLine::betAndCall, false},
        {"postflop.fold_to_aggression_too_little", "Ah Kd", "Kc 7s 2h 3d 9c", FlopLine::betAndCall, false},
        {"postflop.fold_to_aggression_too_little", "7d 7c", "Kc 7s 2h 3d 9c", FlopLine::betAndCall, false},
        {"postflop.fold_to_aggression_too_little", "8s 7s", "9s 6d 2s Kc Ah", FlopLine::betAndCall, false},
        // Checking behind suits air on a flop that favours the caller, not value hands, strong
        // draws or a second pair heads-up, which bets about as well.
        {"cbet.cbet_too_often", "2c 7d", "9s Ks 6h 3c 4d", FlopLine::checkedToAndBet, true},
        {"cbet.cbet_too_often", "Jh 7d", "Kc 7s 2h 3d 9c", FlopLine::checkedToAndBet, false},
        {"cbet.cbet_too_often", "Ah Kd", "Kc 7s 2h 3d 9c", FlopLine::checkedToAndBet, false},
        {"cbet.cbet_too_often", "7d 7c", "Kc 7s 2h 3d 9c", FlopLine::checkedToAndBet, false},
        {"cbet.cbet_too_often", "8s 7s", "9s 6d 2s Kc Ah", FlopLine::checkedToAndBet, false},
    };
    std::vector<ParsedHand> authoredHands;
    for (size_t index = 0; index < std::size(authored); ++index) {
        const auto& row = authored[index];
        const ParsedHand hand = PokerStarsParser().parseHand(
            buttonVersusBigBlind(static_cast<int>(index), row.hero, row.board, row.line), "PokerStars");
        const std::vector<ParsedHand> one{hand};
        std::optional<DrillScenario> question;
        for (const DecisionOfHand& decision : decisionsOf(one))
            if (!question) question = drillService->makeScenario(hand, decision.spot, row.leakId);
        EXPECT_EQ(question.has_value(), row.asked) << row.leakId << ": " << row.hero << " on " << row.board;
        if (question) {
            EXPECT_FALSE(putsChipsIn(*question)) << row.leakId;
        }
        authoredHands.push_back(hand);
    }
    expectNoAirAsked(*drillService, authoredHands);
}

TEST_F(StaticDrillQuestions, ShowOnePotAsOneBigBlindFigure) {
    const auto drillService = service();
    const ParsedHand hand = PokerStarsParser().parseHand(
        buttonVersusBigBlind(1, "Ah Kd", "Kc 7s 2h 3d 9c", FlopLine::betAndFold), "PokerStars");
    const std::optional<LeakEvidenceSpot> spot = passiveInPositionSpot(hand);
    ASSERT_TRUE(spot);
    const std::optional<DrillScenario> question = drillService->makeScenario(hand, *spot, passiveInPositionLeak);
    ASSERT_TRUE(question);

    // $3.75 at $0.50 blinds, never "8bb".
    EXPECT_EQ(question->contextDescription, "You are BTN with A♥K♦. Pot is 7.5bb.");
    EXPECT_EQ(question->villainActionSummary, "Vic BET 2.0bb on the flop.");
    EXPECT_EQ(question->explanation, "Flop: BTN with 7.5bb in the pot. CALL or RAISE matches the target response for "
                                     "this leak family.");
    const DrillQuestionModel shown = DrillScreenPresenter::question(*question);
    ASSERT_EQ(shown.headlineSegments.size(), 3u);
    EXPECT_EQ(shown.headlineSegments[2].text, ". Pot is 7.5bb.");
    const DrillResult verdict = drillService->evaluateAnswer(*question, ActionType::fold);
    EXPECT_EQ(DrillScreenPresenter::feedbackModel(*question, verdict, false).body,
              "You chose FOLD, but good responses here are CALL or RAISE. You actually played FOLD in this hand. Flop: "
              "BTN with 7.5bb in the pot. CALL or RAISE matches the target response for this leak family.");
    EXPECT_EQ(DrillScreenCopy::questionNarration(*question, "Too Passive in Position"),
              "This is a flop spot in your Too Passive in Position drill. You are BTN with A♥K♦. Pot is 7.5bb. Vic BET "
              "2.0bb on the flop.");
}

} // namespace
} // namespace oxa
