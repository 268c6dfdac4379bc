/*
 * Checks how usage events are written to and read back from the usage_event table through the
 * SQLite repository. Each test gets its own fixture, records events or plants a raw row, then
 * compares whole events, counts or column values. Raw SQL is used where the repository cannot
 * produce or show the state in question.
 */
#include "infrastructure/repositories/SQLiteUsageEventRepository.h"

#include "LeakTestFixtures.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace testing;

class UsageEventRepositoryTest : public ::testing::Test {
protected:
    // Must be declared before the repository, whose initializer takes this database's handle.
    PlantedDatabase database;
    SQLiteUsageEventRepository repository{database.handle()};
};

TEST_F(UsageEventRepositoryTest, EventsListNewestFirstAndFilterByKind) {
    const UsageEvent drill{Uuid::random(), UsageEventKind::drillStarted, "leak.a", day(2024, 1, 1), R"({"a":"b"})"};
    const UsageEvent lesson{Uuid::random(), UsageEventKind::lessonCompleted, "lesson.a", day(2024, 3, 1), std::nullopt};
    const UsageEvent bot{Uuid::random(), UsageEventKind::botSessionStarted, std::nullopt, day(2024, 2, 1), std::nullopt};
    // Recorded in the order January, March, February, so neither insertion order nor its reverse
    // gives the expected March, February, January.
    for (const auto& event : {drill, lesson, bot}) repository.recordUsageEvent(event);

    EXPECT_EQ(repository.fetchUsageEvents(std::nullopt), (std::vector<UsageEvent>{lesson, bot, drill}));
    EXPECT_EQ(repository.fetchUsageEvents(UsageEventKind::lessonCompleted), std::vector<UsageEvent>{lesson});
    EXPECT_EQ(repository.countUsageEvents(UsageEventKind::oxaLiveStarted), 0);
    // Reads the columns directly to show that absent values are stored as SQL NULL and not as
    // empty text.
    const auto nulls = database.read([&](DatabaseConnection& connection) {
        return *connection.fetchOne("SELECT subjectId, metadataJSON FROM usage_event WHERE id = ?", {bot.id});
    });
    EXPECT_TRUE(nulls.columnIsNull("subjectId"));
    EXPECT_TRUE(nulls.columnIsNull("metadataJSON"));
}

TEST_F(UsageEventRepositoryTest, RecordingAnIDAgainReplacesTheEvent) {
    const Uuid id = Uuid::random();
    repository.recordUsageEvent({id, UsageEventKind::drillStarted, "a", day(2024, 1, 1), std::nullopt});
    const UsageEvent second{id, UsageEventKind::drillCompleted, "b", day(2024, 1, 2), R"({"k":"v"})"};
    repository.recordUsageEvent(second);
    EXPECT_EQ(repository.fetchUsageEvents(std::nullopt), std::vector<UsageEvent>{second});
}

TEST_F(UsageEventRepositoryTest, UnknownKindReadsAsDrillStartedButMatchesNoFilter) {
    database.write([](DatabaseConnection& connection) {
        // Neither the id nor the kind can be parsed, and the unnamed columns are left out.
        connection.execute("INSERT INTO usage_event (id, kind, occurredAt) VALUES ('not-a-uuid', 'teleported', "
                           "'2024-01-01 00:00:00.000')");
    });
    const auto all = repository.fetchUsageEvents(std::nullopt);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].kind, UsageEventKind::drillStarted);
    EXPECT_NE(all[0].id, repository.fetchUsageEvents(std::nullopt).at(0).id); // a fresh id on every read
    // The fallback kind applies to the returned event only: the row still holds 'teleported', so
    // filtering or counting by drillStarted must not find it.
    EXPECT_TRUE(repository.fetchUsageEvents(UsageEventKind::drillStarted).empty());
    EXPECT_EQ(repository.countUsageEvents(UsageEventKind::drillStarted), 0);
}

} // namespace
} // namespace oxa
