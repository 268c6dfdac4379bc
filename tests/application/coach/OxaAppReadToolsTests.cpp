/*
 * Checks the coach's read tools, which take a name and a JSON argument object and answer with a
 * JSON value or with one sentence saying why they cannot. Most tests fill the fake repositories
 * and state of ReadToolsFixture, call the synchronous runReadTool through run(), and unwrap the
 * result with readToolsOk or readToolsFailure. The evidence-hand tests share one built hand whose
 * action indexes, streets and amounts the expected values are worked out from. The last test goes
 * through dispatchReadTool instead, to see which threads the state, the hands and the answer are
 * handled on.
 */
#include "application/coach/perception/OxaAppReadTools.h"

#include "../leakanalysis/LeakAnalysisFakes.h"
#include "../profile/PlayerFocusPlanTestSupport.h"
#include "application/coach/contract/OxaCanonicalJSON.h"
#include "application/help/HelpCatalogService.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/repositories/UserMemoryRepository.h"

#include "../leakanalysis/TaskRunner.h"

#include <QThread>

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::FakeHandRepository;
using testing::FakeLeakRepository;

// Has the same hero name and format as evidenceHand(), so that hand belongs to the active scope.
const AnalysisScope readToolsScope("Hero", GameFormat::cash);

// The identifier is random, so two calls of evidenceHand() give the same hand identifier but
// different action identifiers. A spot must therefore take its action from the very hand that is
// stored.
HandAction evidenceHandAction(Street street, const std::string& player, ActionType type, std::optional<double> amount,
                      bool hero) {
    HandAction action;
    action.id = Uuid::random();
    action.street = street;
    action.playerName = player;
    action.type = type;
    action.amount = amount;
    action.isHero = hero;
    return action;
}

// A cash hand of 31 actions: blinds, then calls and checks; the hero acts at 5, 12 and 30.
ParsedHand evidenceHand(double bigBlind = 2) {
    ParsedHand hand;
    hand.id = *Uuid::parse("0A1B2C3D-0000-4000-8000-000000000001");
    hand.heroUsername = "Hero";
    hand.gameFormat = GameFormat::cash;
    hand.site = "PokerStars";
    hand.handNumber = "245001";
    // The fraction is there on purpose: playedAt must come out in whole seconds.
    hand.timestamp = Date{790'000'000.75};
    // Amounts are reported in big blinds. With the default of 2, the hero's result of 13 becomes
    // 6.5 and a call of 3 becomes 1.5; with 0 there is no unit to divide by and they become null.
    hand.blinds = Blinds{1, bigBlind};
    hand.heroPosition = Position::btn;
    hand.heroHoleCards = std::vector<Card>{{Rank::ace, Suit::spades}, {Rank::king, Suit::diamonds}};
    // Five cards, although the actions end on the turn, so a test can tell a board cut to the
    // street from the whole board.
    hand.board = {{Rank::two, Suit::clubs}, {Rank::seven, Suit::hearts}, {Rank::nine, Suit::spades},
                  {Rank::jack, Suit::clubs}, {Rank::queen, Suit::hearts}};
    hand.heroResult = 13;
    hand.actions.push_back(evidenceHandAction(Street::preflop, "SB", ActionType::postSmallBlind, 1, false));
    hand.actions.push_back(evidenceHandAction(Street::preflop, "BB", ActionType::postBigBlind, 2, false));
    for (int i = 2; i < 31; ++i) {
        const bool hero = i == 5 || i == 12 || i == 30;
        // Actions 0 to 9 are preflop, 10 to 19 flop and 20 to 30 turn, which puts the hero's three
        // calls on three different streets.
        const Street street = i < 10 ? Street::preflop : (i < 20 ? Street::flop : Street::turn);
        // The other players are named by index modulo 3, so action 7 is Villain1. Their checks
        // carry no amount, which reads back as null.
        hand.actions.push_back(evidenceHandAction(street, hero ? "Hero" : "Villain" + std::to_string(i % 3),
                                          hero ? ActionType::call : ActionType::check, hero ? std::optional(3.0) : std::nullopt,
                                          hero));
    }
    return hand;
}

// Makes one leak with one spot per index, in the order given. Each index must lie within the
// hand's actions, as the lookup is unchecked.
Leak leakWithSpotsAt(const std::string& leakId, const ParsedHand& hand, std::vector<size_t> indexes) {
    Leak leak = testing::focusLeak(leakId, readToolsScope);
    std::vector<LeakEvidenceSpot> spots;
    for (size_t index : indexes) {
        LeakEvidenceSpot spot;
        spot.handId = hand.id;
        // This identifier ties the spot to its action; the index itself is not stored, so the tool
        // has to find the position again in the hand.
        spot.heroActionId = hand.actions[index].id;
        spot.street = hand.actions[index].street;
        spot.heroActionType = hand.actions[index].type;
        spot.heroPosition = Position::btn;
        // Three cards whatever the street. For a turn action the hand's own board would give four,
        // so the count shows which board was used.
        spot.boardCards = {{Rank::two, Suit::clubs}, {Rank::seven, Suit::hearts}, {Rank::nine, Suit::spades}};
        // Two decimals, so that the answer's rounding to one decimal shows: 6.25 becomes 6.3.
        spot.potBeforeDecisionBB = 6.25;
        spots.push_back(spot);
    }
    leak.evidenceSpots = LeakEvidenceSet(spots);
    return leak;
}

// The repositories are shared with sources, so hands and leaks stored after construction are seen
// by the tools. Help, Academy and memories are not set up here; tests use that for the refusals or
// add what they need.
struct ReadToolsFixture {
    std::shared_ptr<FakeHandRepository> hands = std::make_shared<FakeHandRepository>();
    std::shared_ptr<FakeLeakRepository> leaks = std::make_shared<FakeLeakRepository>();
    OxaReadToolSources sources;
    OxaReadToolState state;

    ReadToolsFixture() {
        sources.hands = hands;
        sources.leaks = leaks;
        // Both specs must be listed for the leaks made with these identifiers to have a catalogue
        // entry.
        sources.leakCatalog = std::make_shared<const LeakCatalogService>(
            testing::focusCatalog({testing::focusSpec("a"), testing::focusSpec("b")}));
        state.activeScope = readToolsScope;
    }

    // Passes sources and state as they are at the call, so a test may change either between two
    // runs.
    OxaToolReadResult run(const std::string& name, OxaJSONValue::Object arguments = {}) const {
        return OxaAppReadTools::runReadTool(name, arguments, sources, state);
    }
};

// The reference points into the result. Callers that pass a temporary must copy the value in the
// same statement, as the tests do; a reference kept past it would dangle. A failed read is
// recorded as a test failure and yields an empty value.
const OxaJSONValue& readToolsOk(const OxaToolReadResult& result) {
    static const OxaJSONValue none;
    const auto* ok = std::get_if<OxaToolReadResult::Ok>(&result.value);
    EXPECT_TRUE(ok) << "a failed read";
    return ok ? ok->value : none;
}

// An answer gives a marker instead of a reason, so a tool that unexpectedly succeeds shows up as a
// plain text mismatch.
std::string readToolsFailure(const OxaToolReadResult& result) {
    const auto* failed = std::get_if<OxaToolReadResult::Failed>(&result.value);
    return failed ? failed->reason : "(answered)";
}

TEST(OxaAppReadToolsTests, ToolsThatCannotAnswerSayWhyInOneSentence) {
    ReadToolsFixture fixture;
    ReadToolsFixture noScope;
    noScope.state.activeScope.reset();
    struct Case {
        std::string name;
        // A reference, so both fixtures must outlive the table; they are locals declared before
        // it.
        const ReadToolsFixture& fixture;
        std::string tool;
        OxaJSONValue::Object arguments;
        std::string sentence;
    };
    // Tool names are matched with their letter case, so Read_Screen is unknown, while the format
    // TOURNAMENT is understood and appears in lower case in the sentence. The missing, malformed
    // and unknown hand identifiers, and a hand asked for without a scope, share one sentence.
    const std::vector<Case> cases{
        {"an unknown tool", fixture, "read_hand", {}, "OXAPoker does not have a read tool called read_hand."},
        {"a tool name in other letter case", fixture, "Read_Screen", {},
         "OXAPoker does not have a read tool called Read_Screen."},
        {"no scope for the stats", noScope, "read_stats", {}, "Add a poker account before reading stats."},
        {"no hands for the format", fixture, "read_stats", {{"format", "TOURNAMENT"}},
         "There are no imported tournament hands for Hero yet."},
        {"no dashboard snapshot", fixture, "get_priority_focus", {},
         "The analysis has not loaded yet. Open Dashboard first."},
        {"a query of stop words", fixture, "search_help", {{"query", "How do you do it?"}},
         "Say what to look for in Help."},
        {"no Help catalogue", fixture, "search_help", {{"query", "pot odds"}}, "The Help Center is unavailable right now."},
        {"no scope for memory", noScope, "search_memory", {{"query", "goals"}},
         "Add a poker account before searching memory."},
        {"no Academy", fixture, "read_learning", {}, "Academy progress is unavailable right now."},
        {"no hand identifier", fixture, "read_evidence_hand", {}, "That hand is not in the imported history."},
        {"not a hand identifier", fixture, "read_evidence_hand", {{"handID", "hand-1"}},
         "That hand is not in the imported history."},
        {"no active scope for a hand", noScope, "read_evidence_hand",
         {{"handID", "0A1B2C3D-0000-4000-8000-000000000001"}}, "That hand is not in the imported history."},
        {"a hand not stored", fixture, "read_evidence_hand", {{"handID", "0A1B2C3D-0000-4000-8000-000000000009"}},
         "That hand is not in the imported history."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readToolsFailure(c.fixture.run(c.tool, c.arguments)), c.sentence) << c.name;

    // Comes after the table so that its rows run while the repository still answers. The failure
    // has to become a sentence, not an exception that leaves the tool.
    fixture.hands->failOn("fetchHands");
    EXPECT_EQ(readToolsFailure(fixture.run("read_stats")), "OXAPoker could not compute stats for that format.");
}

TEST(OxaAppReadToolsTests, AnEvidenceHandIsReadAtItsDecision) {
    ReadToolsFixture fixture;
    const ParsedHand hand = evidenceHand();
    fixture.hands->add(hand);
    fixture.leaks->store(leakWithSpotsAt("a", hand, {12}));
    // Together with leak a this gives three spots: two at action 12 and one at action 30. Leak b
    // has two of them, hence its name appears twice in the answer.
    fixture.leaks->store(leakWithSpotsAt("b", hand, {12, 30}));
    const std::string id = hand.id.string();

    const OxaJSONValue base = readToolsOk(fixture.run("read_evidence_hand", {{"handID", id}}));
    const OxaJSONValue::Object& answer = *base.objectValue();
    EXPECT_EQ(answer.at("handID"), OxaJSONValue(id));
    EXPECT_EQ(answer.at("handNumber"), OxaJSONValue("245001"));
    EXPECT_EQ(answer.at("format"), OxaJSONValue("cash"));
    EXPECT_EQ(answer.at("playedAt"), OxaJSONValue("2026-01-13T12:26:40Z")) << "no fractional seconds";
    EXPECT_EQ(answer.at("heroPosition"), OxaJSONValue("BTN"));
    // 13 chips divided by the big blind of 2.
    EXPECT_EQ(answer.at("heroResultBB"), OxaJSONValue(6.5));
    EXPECT_EQ(answer.at("leaks"), OxaJSONValue::array({"Leak a", "Leak b", "Leak b"})) << "one name per spot";
    // Compared as canonical text, which also fixes the key order and the writing of whole numbers
    // without a decimal point.
    EXPECT_EQ(OxaCanonicalJSON::string(answer.at("blinds")), R"({"big":2,"small":1})");

    struct Case {
        std::string name;
        OxaJSONValue::Object arguments;
        int64_t index;
    };
    // An index is used when it is a whole number from 0 to 30; otherwise the first spot, action
    // 12, is taken. It need not be a hero action: 2 and 3 are other players' checks. The
    // camel-case keys come first, and the snake-case ones are used when those are missing or, as
    // with the number 7 for handID, of the wrong type.
    const std::vector<Case> cases{
        {"3.0 is the index 3", {{"handID", id}, {"decisionPointIndex", 3.0}}, 3},
        {"3.5 falls back to the first spot", {{"handID", id}, {"decisionPointIndex", 3.5}}, 12},
        {"a negative index falls back", {{"handID", id}, {"decisionPointIndex", -1}}, 12},
        {"an index past the last action falls back", {{"handID", id}, {"decisionPointIndex", 31}}, 12},
        {"the snake-case keys", {{"hand_id", id}, {"decision_point_index", 5}}, 5},
        {"a number under handID gives way to hand_id", {{"handID", 7}, {"hand_id", id}, {"decisionPointIndex", 30}}, 30},
        {"the camel-case index wins", {{"handID", id}, {"decisionPointIndex", 2}, {"decision_point_index", 5}}, 2},
    };
    for (const Case& c : cases) {
        const OxaJSONValue value = readToolsOk(fixture.run("read_evidence_hand", c.arguments));
        EXPECT_EQ(value.member("decision")->member("index")->intValue(), c.index) << c.name;
    }

    // The decision at action 30 keeps actions 7 to 30; its spot gives the board, pressure and pot.
    const OxaJSONValue late = readToolsOk(fixture.run("read_evidence_hand", {{"handID", id}, {"decisionPointIndex", 30}}));
    const auto& actions = *late.member("actions")->arrayValue();
    // The window is the decision and up to 23 actions before it: 30 - 23 = 7, and 7 to 30 makes
    // 24. An ASSERT, because front() and back() below need a filled list.
    ASSERT_EQ(actions.size(), 24u);
    // Action 7: still preflop, 7 modulo 3 gives Villain1, and a check without an amount is written
    // as null, not left out.
    EXPECT_EQ(actions.front(), OxaJSONValue::object({{"street", "preflop"}, {"player", "Villain1"}, {"action", "check"},
                                                     {"amountBB", nullptr}}));
    // The hero is called "you" instead of by name, and the call of 3 at a big blind of 2 is 1.5.
    EXPECT_EQ(actions.back(), OxaJSONValue::object({{"street", "turn"}, {"player", "you"}, {"action", "call"},
                                                    {"amountBB", 1.5}}));
    const OxaJSONValue& decision = *late.member("decision");
    EXPECT_EQ(*decision.member("board"), OxaJSONValue::array({"2♣", "7♥", "9♠"})) << "the spot's own board";
    EXPECT_EQ(*decision.member("potBeforeDecisionBB"), OxaJSONValue(6.3));
    // These keys are checked for presence; the decision at action 5, which has no spot, must lack
    // villainAction.
    EXPECT_TRUE(decision.member("villainAction") && decision.member("context"));

    // Without a spot at the index the board is the hand's, cut to the street; action 5 keeps 0 to 5.
    const OxaJSONValue early = readToolsOk(fixture.run("read_evidence_hand", {{"handID", id}, {"decisionPointIndex", 5}}));
    // Fewer than 24 actions lead up to this decision, so the window starts at action 0.
    EXPECT_EQ(early.member("actions")->arrayValue()->size(), 6u);
    EXPECT_EQ(*early.member("decision")->member("board"), OxaJSONValue(OxaJSONValue::Array{})) << "preflop";
    EXPECT_FALSE(early.member("decision")->member("villainAction"));
    // Action 15 is on the flop and has no spot, so the first three of the hand's five cards
    // remain.
    const OxaJSONValue flop = readToolsOk(fixture.run("read_evidence_hand", {{"handID", id}, {"decisionPointIndex", 15}}));
    EXPECT_EQ(flop.member("decision")->member("board")->arrayValue()->size(), 3u);
}

TEST(OxaAppReadToolsTests, AnEvidenceHandWithoutDecisionOrBigBlindStaysPlain) {
    ReadToolsFixture fixture;
    // A big blind of zero makes each conversion to big blinds impossible. The fields must stay
    // present as null; a division would give infinity.
    ParsedHand hand = evidenceHand(0);
    fixture.hands->add(hand);
    const OxaJSONValue zeroBlind =
        readToolsOk(fixture.run("read_evidence_hand", {{"handID", hand.id.string()}, {"decisionPointIndex", 5}}));
    EXPECT_TRUE(zeroBlind.member("heroResultBB")->isNull());
    // Includes the hero's call at action 5, which has an amount in chips, so null here comes from
    // the blind and not from a missing amount.
    for (const OxaJSONValue& action : *zeroBlind.member("actions")->arrayValue())
        EXPECT_TRUE(action.member("amountBB")->isNull());
    EXPECT_TRUE(zeroBlind.member("decision")->member("amountBB")->isNull());

    // No index, no spot: the first hero action.
    EXPECT_EQ(readToolsOk(fixture.run("read_evidence_hand", {{"handID", hand.id.string()}})).member("decision")->member("index")->intValue(), 5);

    // No hero action at all: the ten base keys only.
    ReadToolsFixture plain;
    ParsedHand heroless = evidenceHand();
    // The flag is cleared but the player name "Hero" stays, so the tool has to go by the flag and
    // find no decision to show.
    for (HandAction& action : heroless.actions) action.isHero = false;
    heroless.heroPosition = Position::unknown;
    plain.hands->add(heroless);
    const OxaJSONValue answer = readToolsOk(plain.run("read_evidence_hand", {{"hand_id", heroless.id.string()}}));
    EXPECT_EQ(answer.objectValue()->size(), 10u);
    EXPECT_FALSE(answer.member("decision") || answer.member("actions"));
    EXPECT_EQ(*answer.member("heroPosition"), OxaJSONValue("UNKNOWN")) << "position words are written in capitals";
}

TEST(OxaAppReadToolsTests, StatisticsReadTheRequestedFormat) {
    ReadToolsFixture fixture;
    ParsedHand tournament = evidenceHand();
    // Both hands come from evidenceHand() with its fixed identifier; a new one keeps them apart in
    // the repository.
    tournament.id = Uuid::random();
    tournament.gameFormat = GameFormat::tournament;
    fixture.hands->add(tournament);
    fixture.hands->add(evidenceHand());
    const struct {
        OxaJSONValue format;
        // Letter case does not matter for a known format. An unknown word or a number falls back
        // to the active scope's format, cash.
        std::string expected;
    } cases[] = {{"TOURNAMENT", "tournament"}, {"Cash", "cash"}, {"holdem", "cash"}, {7, "cash"}};
    for (const auto& c : cases) {
        const OxaJSONValue answer = readToolsOk(fixture.run("read_stats", {{"format", c.format}}));
        EXPECT_EQ(*answer.member("format"), OxaJSONValue(c.expected)) << OxaCanonicalJSON::string(c.format);
        // Two hands are stored, one per format, so a count of 1 shows that the formats are not
        // mixed.
        EXPECT_EQ(answer.member("handsPlayed")->intValue(), 1);
    }
}

TEST(OxaAppReadToolsTests, LeaksPracticeAndFocusComeFromTheDashboard) {
    ReadToolsFixture fixture;
    auto snapshot = std::make_shared<DashboardSnapshot>();
    // Differs from the active scope's cash, so the format in the answer can be traced to the
    // snapshot.
    snapshot->gameFormat = GameFormat::tournament;
    std::vector<std::string> ids;
    for (int i = 0; i < 12; ++i) {
        ids.push_back("leak" + std::to_string(i));
        // Priorities fall from 100 to 89, so the list is already in order of priority.
        snapshot->focusPlan.prioritizedLeaks.emplace_back(testing::focusLeak(ids.back(), readToolsScope), 100 - i);
    }
    fixture.state.dashboardSnapshot = snapshot;
    const OxaJSONValue leaks = readToolsOk(fixture.run("read_leaks"));
    EXPECT_EQ(*leaks.member("format"), OxaJSONValue("tournament"));
    // The count covers the 12 leaks although the list stops at 8, so a reader of the answer can
    // tell that some were left out.
    EXPECT_EQ(leaks.member("activeLeakCount")->intValue(), 12);
    EXPECT_EQ(leaks.member("leaks")->arrayValue()->size(), 8u) << "12 prioritized leaks give 8 items";

    // Without a snapshot this tool still answers, with a null format and no leaks, unlike
    // get_priority_focus, which refuses.
    ReadToolsFixture withoutSnapshot;
    const OxaJSONValue none = readToolsOk(withoutSnapshot.run("read_leaks"));
    EXPECT_TRUE(none.member("format")->isNull());
    EXPECT_EQ(none.member("activeLeakCount")->intValue(), 0);

    // Needs no snapshot. Comparing the whole text pins the opponents' order, identifiers and
    // wording, so a change to one of them must be made here as well.
    const OxaJSONValue catalog = readToolsOk(withoutSnapshot.run("read_practice_catalog"));
    EXPECT_EQ(OxaCanonicalJSON::string(catalog),
              R"({"opponents":[{"id":"callingStation",)"
              R"("summary":"Calls every bet and raise and never bets: only your good hands earn.",)"
              R"("title":"The Calling Station"},)"
              R"({"id":"rock","summary":"Never puts a chip in beyond its blind: it checks when it can and folds to any bet or raise.","title":"The Rock"},)"
              R"({"id":"maniac","summary":"Raises and bets at every chance: call it down with the hands that beat a )"
              R"(bluff.","title":"The Maniac"}]})");
}

// The sections share the heading "Block" and the title is "Pot odds". Neither contains the search
// term "river", so a match can come from a body alone.
HelpTopic excerptTopic(std::string summary, std::vector<std::string> bodies) {
    HelpTopic topic;
    topic.id = HelpTopicID("topic.odds");
    topic.title = "Pot odds";
    topic.summary = std::move(summary);
    for (std::string& body : bodies) topic.articleSections.push_back({"Block", std::move(body)});
    return topic;
}

TEST(OxaAppReadToolsTests, AHelpExcerptIsTheFirstBodyWithATermCutTo180Characters) {
    // In lower case, while the matching body says "River": the comparison must ignore case.
    const std::vector<std::string> terms{"river"};
    // A matching body wins over the summary, and the first match over later ones; outer white
    // space is trimmed. In the case with spaces, 178 letters and three spaces precede "tail": the
    // cut at 180 keeps two spaces, which are dropped before the ellipsis, leaving 178 letters.
    const struct {
        std::string name;
        HelpTopic topic;
        std::string excerpt;
    } cases[] = {
        {"the first body with a term", excerptTopic("Summary", {"Nothing here", " The River decides.\n", "river again"}),
         "The River decides."},
        {"no body with a term: the summary", excerptTopic("  The summary.\n", {"Nothing here"}), "The summary."},
        {"exactly 180 characters whole", excerptTopic(std::string(180, 's'), {}), std::string(180, 's')},
        {"181 characters cut to 180 and an ellipsis", excerptTopic(std::string(181, 's'), {}),
         std::string(180, 's') + "\u2026"},
        {"spaces before the cut are dropped", excerptTopic(std::string(178, 's') + "   tail", {}),
         std::string(178, 's') + "\u2026"},
        {"characters are counted as the reader sees them", excerptTopic(std::string(), {"river " + [] {
                                                                           std::string text;
                                                                           // With "river " this makes 206 characters, over the
                                                                           // limit. The letter takes more than one byte in
                                                                           // UTF-8, so a limit counted in bytes would keep
                                                                           // fewer of them.
                                                                           for (int i = 0; i < 200; ++i) text += "é";
                                                                           return text;
                                                                       }()}),
         [] {
             std::string text = "river ";
             // "river " takes 6 of the 180 characters, which leaves 174.
             for (int i = 0; i < 174; ++i) text += "é";
             return text + "\u2026";
         }()},
    };
    for (const auto& c : cases) EXPECT_EQ(OxaAppReadTools::helpExcerpt(c.topic, terms), c.excerpt) << c.name;
}

// Memories of the hero in the order given (newest first).
class SearchMemoryRepository final : public UserMemoryRepository {
public:
    std::vector<UserMemory> stored;
    // Ignores the hero and the category and returns the list as stored, so filtering, scoring and
    // ordering seen in the test are the tool's own work.
    std::vector<UserMemory> fetchActiveMemoriesForHero(const std::string&, std::optional<MemoryCategory>) override {
        return stored;
    }
    std::vector<UserMemory> fetchActiveMemories() override { return stored; }
    // From here on the overrides ignore their arguments and do nothing or return nothing; writing
    // through this fake leaves stored unchanged.
    void deleteMemoriesInScope(const std::optional<AnalysisScope>&) override {}
    std::vector<UserMemory> fetchActiveMemoriesInScope(const std::optional<AnalysisScope>&, MemoryCategory) override {
        return {};
    }
    std::vector<UserMemory> fetchDismissedMemoriesInScope(const std::optional<AnalysisScope>&, int64_t) override {
        return {};
    }
    void insertMemory(const UserMemory&) override {}
    void upsertMemoryByKey(const UserMemory&) override {}
    void updateMemory(const UserMemory&) override {}
    void updateMemoryStatus(const Uuid&, MemoryStatus, Date) override {}
    void supersedeMemory(const Uuid&, const std::optional<UserMemory>&, Date) override {}
    std::vector<UserMemory> fetchDismissedMemoriesForHero(const std::string&, int64_t) override { return {}; }
    std::optional<UserMemory> fetchActiveMemoryForKey(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void deleteMemoriesForHero(const std::string&) override {}
};

UserMemory searchableMemory(std::string content, MemoryCategory category, double updated,
                            std::optional<std::string> key = std::nullopt) {
    UserMemory memory;
    memory.id = Uuid::random();
    memory.heroUsername = "Hero";
    memory.category = category;
    memory.content = std::move(content);
    memory.key = std::move(key);
    // Halfway between two values of two decimals and exact in binary, so the expected 0.88 shows
    // that the answer rounds up here.
    memory.confidence = 0.875;
    // Larger numbers are newer; the order of the results is worked out from them.
    memory.updatedAt = Date{updated};
    return memory;
}

TEST(OxaAppReadToolsTests, MemoriesAreFoundByTheirTermsAndNewestFirst) {
    ReadToolsFixture fixture;
    auto memories = std::make_shared<SearchMemoryRepository>();
    fixture.sources.memories = memories;
    // The first two are out of time order, 300 before 400, so a newest-first answer must come from
    // sorting. Each text, category and key is chosen so that a query term meets it in just one
    // place.
    memories->stored = {
        searchableMemory("Wants to move up to NL50", MemoryCategory::goals, 300),
        searchableMemory("Tilts after bad beats", MemoryCategory::mindset, 400),
        searchableMemory("Plays in the evening", MemoryCategory::logistics, 200, "session_time"),
        searchableMemory("Bad river calls", MemoryCategory::tendencies, 100),
    };
    // Brings the total to ten, more than the eight an answer may hold, and makes the fillers older
    // than the four real memories.
    for (int i = 0; i < 6; ++i)
        memories->stored.push_back(searchableMemory("Filler " + std::to_string(i), MemoryCategory::preferences, 50 - i));

    // The terms that count are "river" and "goals". Each finds one memory, so both score 1 and the
    // newer one, updated at 300, comes before the one at 100.
    const OxaJSONValue found = readToolsOk(fixture.run("search_memory", {{"query", "What about my river goals?"}}));
    EXPECT_EQ(*found.member("query"), OxaJSONValue("What about my river goals?"));
    const auto& matches = *found.member("matches")->arrayValue();
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(*matches[0].member("content"), OxaJSONValue("Wants to move up to NL50")) << "\"goals\" is in its category";
    EXPECT_EQ(*matches[1].member("content"), OxaJSONValue("Bad river calls"));
    EXPECT_EQ(*matches[0].member("score"), OxaJSONValue(int64_t{1}));
    EXPECT_EQ(*matches[0].member("confidence"), OxaJSONValue(0.88));
    EXPECT_EQ(*matches[0].member("category"), OxaJSONValue("goals"));
    // A memory without a key has no such member at all, rather than a null one.
    EXPECT_FALSE(matches[0].member("key"));

    // "session" occurs in the key session_time but not in that memory's content or category, so
    // keys are searched as well.
    const OxaJSONValue keyed = readToolsOk(fixture.run("search_memory", {{"query", "session"}}));
    EXPECT_EQ(*keyed.member("matches")->arrayValue()->front().member("key"), OxaJSONValue("session_time"));

    // Stop words alone: every memory scores 0, the newest 8 first.
    const OxaJSONValue all = readToolsOk(fixture.run("search_memory", {{"query", "how are you"}}));
    const auto& everything = *all.member("matches")->arrayValue();
    // Unlike search_help, which refuses a query of stop words, this tool returns the newest
    // memories: those at 400, 300, 200 and 100, then four of the six fillers.
    ASSERT_EQ(everything.size(), 8u);
    EXPECT_EQ(*everything[0].member("content"), OxaJSONValue("Tilts after bad beats"));
    EXPECT_EQ(*everything[3].member("content"), OxaJSONValue("Bad river calls"));
    for (const OxaJSONValue& match : everything) EXPECT_EQ(*match.member("score"), OxaJSONValue(int64_t{0}));
}

TEST(OxaAppReadToolsTests, TheReadsRunOnTheWorkerPoolAndTheAnswerReturnsToTheCaller) {
    testing::ensureCoreApplication();
    ReadToolsFixture fixture;
    fixture.hands->add(evidenceHand());
    QThread* readThread = nullptr;
    // Runs inside the fake's fetch and so records the thread that does the reading. The variable
    // is looked at after runTask has returned.
    fixture.hands->onFetchHands = [&readThread](const AnalysisScope&) { readThread = QThread::currentThread(); };
    bool scopeAskedOnMainThread = false;
    // Here the scope comes from a callback in sources, not from the fixture's state, which
    // dispatchReadTool is never given.
    fixture.sources.activeScope = [&scopeAskedOnMainThread] {
        scopeAskedOnMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        return std::optional(readToolsScope);
    };
    const OxaAppReadTools tools(fixture.sources);
    QThread* answerThread = nullptr;
    // The coroutine uses the lambda's captures by reference. The lambda lives to the end of this
    // statement, and runTask returns once the task has its result, so they stay valid throughout.
    const OxaToolReadResult result = testing::runTask([&]() -> QCoro::Task<OxaToolReadResult> {
        OxaToolReadResult answer = co_await tools.dispatchReadTool("read_stats", {}, nullptr);
        // Taken after the co_await, so it shows where the caller goes on, not where it started.
        answerThread = QThread::currentThread();
        co_return answer;
    }());
    EXPECT_EQ(readToolsOk(result).member("handsPlayed")->intValue(), 1);
    EXPECT_TRUE(scopeAskedOnMainThread) << "the live state is read on the main thread";
    // A null pointer would also differ from the main thread, so without this check the next one
    // would pass even if no hands had been fetched.
    ASSERT_NE(readThread, nullptr);
    EXPECT_NE(readThread, QCoreApplication::instance()->thread()) << "the hands are read on a worker";
    EXPECT_EQ(answerThread, QCoreApplication::instance()->thread());

    // The name is known, unlike Read_Screen above, so the refusal is about the screen, for which
    // this test has set up nothing.
    EXPECT_EQ(readToolsFailure(testing::runTask(tools.dispatchReadTool("read_screen", {}, nullptr))),
              "The screen is not ready.");
}

} // namespace
} // namespace oxa
