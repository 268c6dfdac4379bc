#include "application/memory/MemoryDreamer.h"

#include "application/leakanalysis/TaskRunner.h"
#include "application/memory/MemorySynthesisError.h"
#include "infrastructure/repositories/LeakTestFixtures.h"
#include "infrastructure/repositories/SQLiteUserMemoryRepository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace oxa {
namespace {

using namespace testing;
using DreamOp = MemoryMutation::Operation;
using DreamEvidence = MemoryMutation::Evidence;
using DreamSource = MemoryProvenance::Source;

const Date dreamNow = day(2024, 3, 1);

// Answers with the proposals it was given, or fails with the error it was given.
class ScriptedSynthesisProvider final : public MemorySynthesisProviding {
public:
    std::vector<MemoryMutation> proposals;
    std::optional<MemorySynthesisError> failure;
    int asked = 0;

    QCoro::Task<std::vector<MemoryMutation>> synthesize(MemorySynthesisInput) override {
        ++asked;
        if (failure) throw *failure;
        co_return std::vector<MemoryMutation>(proposals); // a copy: the promise moves from what it is given
    }
};

// A stored memory as the rows below describe it; scoped to the test's identity and cash
// unless told otherwise.
struct MemorySeed {
    std::string content;
    MemoryCategory category = MemoryCategory::tendencies;
    DreamSource source = DreamSource::chatDreamed;
    double confidence = 0.6;
    std::optional<std::string> key = std::nullopt;
    MemoryOwnership ownership = MemoryOwnership::scoped;
    int createdDay = 1; // of January 2024
};

MemoryMutation dreamProposal(DreamOp op, std::string content, double confidence = 0.8,
                        MemoryCategory category = MemoryCategory::tendencies) {
    MemoryMutation value;
    value.op = op;
    value.content = std::move(content);
    value.confidence = confidence;
    value.category = category;
    return value;
}
MemoryMutation keyedProposal(MemoryMutation value, std::string key) {
    value.key = std::move(key);
    return value;
}
MemoryMutation statedProposal(MemoryMutation value) {
    value.evidence = DreamEvidence::recentUserStatement;
    return value;
}
// Aimed at the seed at this position.
struct AimedProposal {
    MemoryMutation mutation;
    std::optional<size_t> seed = std::nullopt;
};

std::vector<MemorySeed> twelveSeeds(std::function<MemorySeed(int)> make) {
    std::vector<MemorySeed> seeds;
    for (int i = 0; i < 12; ++i) seeds.push_back(make(i));
    return seeds;
}

class MemoryDreamerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ann = insertIdentity(database, "Ann");
        scope = AnalysisScope(ann, "Ann", GameFormat::cash);
    }

    UserMemory make(const MemorySeed& seed) const {
        UserMemory memory;
        memory.id = Uuid::random();
        memory.ownership = seed.ownership;
        if (seed.ownership == MemoryOwnership::scoped) {
            memory.pokerIdentityID = ann;
            memory.gameFormat = GameFormat::cash;
        }
        memory.heroUsername = "Ann";
        memory.category = seed.category;
        memory.key = seed.key;
        memory.content = seed.content;
        memory.confidence = seed.confidence;
        memory.provenance = {seed.source, std::nullopt};
        memory.createdAt = day(2024, 1, seed.createdDay);
        memory.updatedAt = memory.createdAt;
        memory.lastConfirmedAt = memory.createdAt;
        return memory;
    }

    std::vector<std::string> activeContents() {
        std::vector<std::string> contents;
        for (const auto& memory : repository->fetchActiveMemories()) contents.push_back(memory.content);
        std::sort(contents.begin(), contents.end());
        return contents;
    }

    PlantedDatabase database;
    std::shared_ptr<SQLiteUserMemoryRepository> repository =
        std::make_shared<SQLiteUserMemoryRepository>(database.handle());
    std::shared_ptr<ScriptedSynthesisProvider> provider = std::make_shared<ScriptedSynthesisProvider>();
    PokerIdentityID ann;
    AnalysisScope scope;
};

struct DreamerRow {
    const char* name;
    std::vector<MemorySeed> seeds;
    std::vector<AimedProposal> proposals;
    MemoryDreamOutcome expected;
    // Every active memory's content afterwards, sorted.
    std::vector<std::string> active;
    std::vector<MemorySynthesisInput::ExistingMemory> dismissed = {};
};

MemoryDreamOutcome dreamCounts(int64_t proposed, int64_t added, int64_t updated, int64_t confirmed, int64_t skipped) {
    return {proposed, added, updated, confirmed, skipped, true};
}

TEST_F(MemoryDreamerTest, ProposalRules) {
    const auto goals = MemoryCategory::goals;
    const std::string thousand(1000, 'y');
    const std::vector<DreamerRow> rows{
        {"the confidence floor is 0.45", {},
         {{dreamProposal(DreamOp::add, "Tilts after bad beats.", 0.45)}, {dreamProposal(DreamOp::add, "Limps too often.", 0.449)}},
         dreamCounts(2, 1, 0, 0, 1), {"Tilts after bad beats."}},
        {"a keyed add needs 0.75 even without an existing memory", {},
         {{keyedProposal(dreamProposal(DreamOp::add, "Plays 6-max.", 0.7), "table_size")},
          {keyedProposal(dreamProposal(DreamOp::add, "Plays full ring.", 0.75), "table_size_2")}},
         dreamCounts(2, 1, 0, 0, 1), {"Plays full ring."}},
        {"a key held by an account memory is out of reach",
         {{"Describes themselves as a beginner player.", MemoryCategory::skillLevel, DreamSource::onboarding, 0.9,
           "experience_level", MemoryOwnership::account}},
         {{statedProposal(keyedProposal(dreamProposal(DreamOp::add, "Advanced player.", 0.9, MemoryCategory::skillLevel), "experience_level"))}},
         dreamCounts(1, 0, 0, 0, 1), {"Describes themselves as a beginner player."}},
        {"a keyed add replaces a dreamed memory of the key",
         {{"Wants to beat NL10.", goals, DreamSource::chatDreamed, 0.8, "stake_goal"}},
         {{keyedProposal(dreamProposal(DreamOp::add, "Wants to beat NL25.", 0.8, goals), "stake_goal")}},
         dreamCounts(1, 0, 1, 0, 0), {"Wants to beat NL25."}},
        {"a keyed add leaves a stated memory of the key alone",
         {{"Wants to beat NL10.", goals, DreamSource::userStated, 0.8, "stake_goal"}},
         {{keyedProposal(dreamProposal(DreamOp::add, "Wants to beat NL25.", 0.8, goals), "stake_goal")}},
         dreamCounts(1, 0, 0, 0, 1), {"Wants to beat NL10."}},
        {"a keyed add replaces a stated memory on the player's own word",
         {{"Wants to beat NL10.", goals, DreamSource::onboarding, 0.8, "stake_goal"}},
         {{statedProposal(keyedProposal(dreamProposal(DreamOp::add, "Wants to beat NL25.", 0.8, goals), "stake_goal"))}},
         dreamCounts(1, 0, 1, 0, 0), {"Wants to beat NL25."}},
        {"duplicates by case and punctuation, containment either way",
         {{"Folds too much to 3-bets."}},
         {{dreamProposal(DreamOp::add, "folds TOO much to 3 bets!!")},
          {dreamProposal(DreamOp::add, "Folds too much")},
          {dreamProposal(DreamOp::add, "He folds too much to 3-bets from the blinds.")}},
         dreamCounts(3, 0, 0, 0, 3), {"Folds too much to 3-bets."}},
        {"the second of two equal adds is a duplicate of the first", {},
         {{dreamProposal(DreamOp::add, "Plays late at night.")}, {dreamProposal(DreamOp::add, "Plays late at night.")}},
         dreamCounts(2, 1, 0, 0, 1), {"Plays late at night."}},
        {"a full category without eviction candidates refuses",
         twelveSeeds([](int i) {
             return MemorySeed{"Stated fact " + std::string(1, char('a' + i)), MemoryCategory::tendencies,
                         i % 2 ? DreamSource::userStated : DreamSource::chatDreamed, 0.1,
                         i % 2 ? std::nullopt : std::optional<std::string>("k" + std::string(1, char('a' + i)))};
         }),
         {{dreamProposal(DreamOp::add, "Overbluffs rivers.", 1.0)}}, dreamCounts(1, 0, 0, 0, 1),
         {"Stated fact a", "Stated fact b", "Stated fact c", "Stated fact d", "Stated fact e", "Stated fact f",
          "Stated fact g", "Stated fact h", "Stated fact i", "Stated fact j", "Stated fact k", "Stated fact l"}},
        {"a full category evicts its least certain dreamed memory at equal confidence",
         twelveSeeds([](int i) {
             return MemorySeed{"Fact " + std::string(1, char('a' + i)), MemoryCategory::tendencies,
                         i == 4 ? DreamSource::chatDreamed : DreamSource::userStated, i == 4 ? 0.6 : 0.1};
         }),
         {{dreamProposal(DreamOp::add, "Overbluffs rivers.", 0.6)}, {dreamProposal(DreamOp::add, "Underbluffs turns.", 0.59)}},
         dreamCounts(2, 1, 0, 0, 1),
         {"Fact a", "Fact b", "Fact c", "Fact d", "Fact f", "Fact g", "Fact h", "Fact i", "Fact j", "Fact k", "Fact l",
          "Overbluffs rivers."}},
        {"of two equally certain candidates the older is evicted",
         twelveSeeds([](int i) {
             return MemorySeed{"Fact " + std::string(1, char('a' + i)), MemoryCategory::tendencies, DreamSource::chatDreamed, 0.5,
                         std::nullopt, MemoryOwnership::scoped, 20 - i};
         }),
         {{dreamProposal(DreamOp::add, "Overbluffs rivers.", 0.5)}}, dreamCounts(1, 1, 0, 0, 0),
         {"Fact a", "Fact b", "Fact c", "Fact d", "Fact e", "Fact f", "Fact g", "Fact h", "Fact i", "Fact j", "Fact k",
          "Overbluffs rivers."}},
        {"a dismissed memory blocks its text in its category, whatever the evidence", {},
         {{statedProposal(dreamProposal(DreamOp::add, "Tilts after bad beats!"))},
          {dreamProposal(DreamOp::add, "Tilts after bad beats", 0.8, goals)},
          {keyedProposal(dreamProposal(DreamOp::add, "Another text", 0.9, goals), "tilt_key")}},
         dreamCounts(3, 1, 0, 0, 2), {"Tilts after bad beats"},
         {{Uuid::random(), MemoryCategory::tendencies, "tilt_key", "Tilts after bad beats.", DreamSource::chatDreamed}}},
        {"update needs a target within reach",
         {{"Onboarding fact.", goals, DreamSource::onboarding, 0.9, std::nullopt, MemoryOwnership::account}},
         {{dreamProposal(DreamOp::update, "Changed.", 0.9)}, {statedProposal(dreamProposal(DreamOp::update, "Changed.", 0.9)), 0}},
         dreamCounts(2, 0, 0, 0, 2), {"Onboarding fact."}},
        {"update with blank content keeps the text", {{"Plays evenings.", MemoryCategory::logistics}},
         {{dreamProposal(DreamOp::update, "   ", 0.5), 0}}, dreamCounts(1, 0, 1, 0, 0), {"Plays evenings."}},
        {"update of a keyed memory needs 0.75", {{"Plays evenings.", MemoryCategory::logistics, DreamSource::chatDreamed, 0.6, "when"}},
         {{dreamProposal(DreamOp::update, "Plays mornings.", 0.7), 0}, {dreamProposal(DreamOp::update, "Plays nights.", 0.75), 0}},
         dreamCounts(2, 0, 1, 0, 1), {"Plays nights."}},
        {"supersede with blank content expires the target", {{"Plays evenings."}, {"Plays tight."}},
         {{dreamProposal(DreamOp::supersede, " \n", 0.5), 0}}, dreamCounts(1, 0, 1, 0, 0), {"Plays tight."}},
        {"supersede replaces, expire retires, both above the floor", {{"Plays evenings."}, {"Plays tight."}},
         {{dreamProposal(DreamOp::supersede, "Plays mornings.", 0.5), 0}, {dreamProposal(DreamOp::expire, "", 0.44), 1},
          {dreamProposal(DreamOp::expire, "", 0.45), 1}},
         dreamCounts(3, 0, 2, 0, 1), {"Plays mornings."}},
        {"confirm needs no confidence and needs a target", {{"Plays evenings."}},
         {{dreamProposal(DreamOp::confirm, "", 0), 0}, {dreamProposal(DreamOp::confirm, "", 1)}}, dreamCounts(2, 0, 0, 1, 1),
         {"Plays evenings."}},
        {"a remembered text keeps 1000 characters", {},
         {{dreamProposal(DreamOp::add, "  " + std::string(1500, 'y') + "\n")}}, dreamCounts(1, 1, 0, 0, 0), {thousand}},
    };
    for (const auto& row : rows) {
        database.write([](DatabaseConnection& c) { c.execute("DELETE FROM user_memory", {}); });
        std::vector<UserMemory> seeded;
        for (const auto& seed : row.seeds) {
            seeded.push_back(make(seed));
            repository->insertMemory(seeded.back());
        }
        provider->proposals.clear();
        for (const auto& aim : row.proposals) {
            auto mutation = aim.mutation;
            if (aim.seed) mutation.targetID = seeded.at(*aim.seed).id;
            provider->proposals.push_back(mutation);
        }
        MemorySynthesisInput input;
        input.heroUsername = "Ann";
        input.scope = scope;
        input.suppressedMemories = row.dismissed;
        const MemoryDreamer dreamer{repository, provider, {}, [] { return dreamNow; }};
        EXPECT_EQ(runTask(dreamer.run(input)), row.expected) << row.name;
        EXPECT_EQ(activeContents(), row.active) << row.name;
    }
}

TEST_F(MemoryDreamerTest, WrittenFieldsFollowTheProposal) {
    const auto dreamed = make({"Wants to beat NL10.", MemoryCategory::goals, DreamSource::chatDreamed, 0.8, "stake_goal"});
    auto confirmed = make({"Plays evenings.", MemoryCategory::logistics, DreamSource::chatDreamed, 0.98});
    auto updated = make({"Plays tight.", MemoryCategory::tendencies, DreamSource::userStated, 0.5});
    updated.structuredValue = "tight";
    for (const auto& memory : {dreamed, confirmed, updated}) repository->insertMemory(memory);

    auto replacement = keyedProposal(dreamProposal(DreamOp::add, "  Wants to beat NL25. ", 0.8, MemoryCategory::goals), "stake_goal");
    replacement.note = "from the chat";
    replacement.structuredValue = "nl25";
    auto confirm = dreamProposal(DreamOp::confirm, "ignored", 0.1);
    confirm.targetID = confirmed.id;
    auto update = statedProposal(dreamProposal(DreamOp::update, "", 0.9));
    update.targetID = updated.id;
    provider->proposals = {replacement, confirm, update};
    MemorySynthesisInput input;
    input.heroUsername = "Ann";
    input.scope = scope;
    const MemoryDreamer dreamer{repository, provider, {}, [] { return dreamNow; }};
    EXPECT_EQ(runTask(dreamer.run(input)), dreamCounts(3, 0, 2, 1, 0));

    const auto active = repository->fetchActiveMemories();
    const auto find = [&](const std::string& content) {
        return *std::find_if(active.begin(), active.end(), [&](const UserMemory& m) { return m.content == content; });
    };
    const auto added = find("Wants to beat NL25.");
    EXPECT_EQ(added.supersedesID, dreamed.id);
    EXPECT_EQ(added.key, "stake_goal");
    EXPECT_EQ(added.structuredValue, "nl25");
    EXPECT_EQ(added.provenance, (MemoryProvenance{DreamSource::chatDreamed, "from the chat"}));
    EXPECT_EQ(added.ownership, MemoryOwnership::scoped);
    EXPECT_EQ(added.createdAt, dreamNow);
    EXPECT_EQ(find("Plays evenings.").confidence, 1.0);
    EXPECT_EQ(find("Plays evenings.").lastConfirmedAt, dreamNow);
    const auto changed = find("Plays tight.");
    EXPECT_EQ(changed.confidence, 0.9);
    EXPECT_EQ(changed.structuredValue, "tight");
    EXPECT_EQ(changed.provenance, (MemoryProvenance{DreamSource::userStated, std::nullopt}));
    EXPECT_EQ(changed.createdAt, updated.createdAt);
    EXPECT_EQ(changed.updatedAt, dreamNow);
}

TEST_F(MemoryDreamerTest, ARetiredMemoryStaysRetired) {
    // A memory is superseded by a new one that takes the key of another: the store retires both,
    // and whatever the reply asks of the keyed one afterwards leaves it retired.
    struct Row {
        const char* name;
        MemoryMutation later;
    };
    const std::vector<Row> rows{
        {"confirmed afterwards", dreamProposal(DreamOp::confirm, "", 0.9)},
        {"updated afterwards", dreamProposal(DreamOp::update, "Plays weekends.", 0.9)},
        {"expired afterwards", dreamProposal(DreamOp::expire, "", 0.9)},
    };
    for (const auto& row : rows) {
        database.write([](DatabaseConnection& c) { c.execute("DELETE FROM user_memory", {}); });
        const UserMemory loose = make({"Plays evenings.", MemoryCategory::logistics});
        const UserMemory keyed =
            make({"Plays mornings.", MemoryCategory::logistics, DreamSource::chatDreamed, 0.8, "session_time"});
        repository->insertMemory(loose);
        repository->insertMemory(keyed);
        auto replace = keyedProposal(dreamProposal(DreamOp::supersede, "Plays nights.", 0.9, MemoryCategory::logistics),
                                     "session_time");
        replace.targetID = loose.id;
        auto later = row.later;
        later.targetID = keyed.id;
        provider->proposals = {replace, later};
        MemorySynthesisInput input;
        input.heroUsername = "Ann";
        input.scope = scope;
        const MemoryDreamer dreamer{repository, provider, {}, [] { return dreamNow; }};
        EXPECT_EQ(runTask(dreamer.run(input)), dreamCounts(2, 0, 1, 0, 1)) << row.name;
        const auto active = repository->fetchActiveMemories();
        ASSERT_EQ(active.size(), 1u) << row.name;
        EXPECT_EQ(active.front().key, "session_time") << row.name;
        EXPECT_EQ(active.front().content, "Plays nights.") << row.name;
    }
}

TEST_F(MemoryDreamerTest, ReachFollowsTheScope) {
    repository->insertMemory(make({"Legacy fact.", MemoryCategory::goals, DreamSource::chatDreamed, 0.6, std::nullopt,
                                   MemoryOwnership::legacy}));
    repository->insertMemory(make({"Scoped fact."}));
    const auto legacy = repository->fetchActiveMemories();
    const auto idOf = [&](const std::string& content) {
        return std::find_if(legacy.begin(), legacy.end(), [&](const UserMemory& m) { return m.content == content; })->id;
    };
    auto expireLegacy = dreamProposal(DreamOp::expire, "", 0.9);
    expireLegacy.targetID = idOf("Legacy fact.");
    auto expireScoped = dreamProposal(DreamOp::expire, "", 0.9);
    expireScoped.targetID = idOf("Scoped fact.");
    struct ReachRow {
        const char* name;
        std::optional<AnalysisScope> scope;
        MemoryDreamOutcome expected;
        MemoryOwnership created;
    };
    const std::vector<ReachRow> rows{
        {"without a scope only legacy memories", std::nullopt, dreamCounts(3, 1, 1, 0, 1), MemoryOwnership::legacy},
        {"a scope without identity writes legacy memories", AnalysisScope("Ann", GameFormat::cash), dreamCounts(3, 1, 0, 0, 2),
         MemoryOwnership::legacy},
    };
    for (const auto& row : rows) {
        database.write([](DatabaseConnection& c) { c.execute("UPDATE user_memory SET status = 'active'", {}); });
        database.write([](DatabaseConnection& c) { c.execute("DELETE FROM user_memory WHERE content = 'New fact.'", {}); });
        provider->proposals = {expireLegacy, expireScoped, dreamProposal(DreamOp::add, "New fact.")};
        MemorySynthesisInput input;
        input.heroUsername = "Ann";
        input.scope = row.scope;
        const MemoryDreamer dreamer{repository, provider, {}, [] { return dreamNow; }};
        EXPECT_EQ(runTask(dreamer.run(input)), row.expected) << row.name;
        const auto active = repository->fetchActiveMemories();
        const auto created = std::find_if(active.begin(), active.end(), [](const UserMemory& m) { return m.content == "New fact."; });
        ASSERT_NE(created, active.end()) << row.name;
        EXPECT_EQ(created->ownership, row.created) << row.name;
    }
}

TEST_F(MemoryDreamerTest, ShouldApplyAndFailures) {
    provider->proposals = {dreamProposal(DreamOp::add, "First fact."), dreamProposal(DreamOp::add, "Second fact."),
                           dreamProposal(DreamOp::add, "Third fact.")};
    MemorySynthesisInput input;
    input.heroUsername = "Ann";
    input.scope = scope;
    struct ApplyRow {
        const char* name;
        int answersTrue; // the check's true answers before it turns false
        MemoryDreamOutcome expected;
        std::vector<std::string> active;
    };
    const std::vector<ApplyRow> rows{
        {"stale at the start: nothing read or written", 0, dreamCounts(3, 0, 0, 0, 0), {}},
        {"stale after the first proposal: it stays", 2, dreamCounts(3, 1, 0, 0, 0), {"First fact."}},
    };
    for (const auto& row : rows) {
        database.write([](DatabaseConnection& c) { c.execute("DELETE FROM user_memory", {}); });
        auto answers = std::make_shared<int>(row.answersTrue);
        const MemoryDreamer dreamer{repository, provider, {}, [] { return dreamNow; }, [answers] { return (*answers)-- > 0; }};
        EXPECT_EQ(runTask(dreamer.run(input)), row.expected) << row.name;
        EXPECT_EQ(activeContents(), row.active) << row.name;
    }

    provider->failure = MemorySynthesisError::noOutput();
    const MemoryDreamer dreamer{repository, provider, {}, [] { return dreamNow; }};
    EXPECT_THROW(runTask(dreamer.run(input)), MemorySynthesisError);

    // A store that cannot be read is found out before the coach is asked.
    provider->failure.reset();
    const int askedBefore = provider->asked;
    database.write([](DatabaseConnection& c) { c.execute("DROP TABLE user_memory", {}); });
    EXPECT_ANY_THROW(runTask(dreamer.run(input)));
    EXPECT_EQ(provider->asked, askedBefore);
}

} // namespace
} // namespace oxa
