/*
 * Checks the texts and the order that UserMemoryPresenter prepares for display: grouped memories,
 * relative dates, scope labels and the wording for clearing. The fixture fixes the locale before
 * each test, because the expected strings are American English. Times are passed in as arguments
 * counted from one constant Monday, so results do not depend on the day the tests run.
 */
#include "application/memory/UserMemoryPresenter.h"

#include <unicode/locid.h>

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Midnight UTC, so adding multiples of 86400 seconds lands on the following midnights.
const Date monday = Date::fromUnixSeconds(1765756800); // 2025-12-15

UserMemory memory(MemoryCategory category, std::string content, Date updatedAt,
                  MemoryProvenance::Source source = MemoryProvenance::Source::userStated) {
    UserMemory value;
    value.id = Uuid::random();
    value.category = category;
    value.content = std::move(content);
    value.provenance.source = source;
    value.updatedAt = updatedAt;
    return value;
}

class UserMemoryPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        UErrorCode status = U_ZERO_ERROR;
        // The ICU default locale belongs to the whole process; without this the wording of dates
        // could follow the machine's settings.
        icu::Locale::setDefault(icu::Locale("en_US"), status);
    }
};

// The input has preferences first and mindset after it, yet mindset must lead, so groups follow
// the category's order and not the input's. Within a group newer items come first, and the two
// Tuesday items with equal dates keep their input order.
TEST_F(UserMemoryPresenterTest, GroupsBySortOrderAndNewestFirst) {
    const Date tuesday = monday.addingSeconds(86400);
    const Date wednesday = monday.addingSeconds(2 * 86400);
    const std::vector<UserMemory> memories{
        memory(MemoryCategory::preferences, "Short answers", monday),
        memory(MemoryCategory::mindset, "Monday", monday, MemoryProvenance::Source::chatDreamed),
        memory(MemoryCategory::mindset, "Wednesday", wednesday),
        memory(MemoryCategory::mindset, "Tuesday", tuesday),
        memory(MemoryCategory::mindset, "Tuesday, later in the input", tuesday),
    };
    const auto groups = UserMemoryPresenter::groups(memories, wednesday, {});
    // Ends the test on a wrong count, because the lines below index both groups.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].category, MemoryCategory::mindset);
    std::vector<std::string> order;
    for (const auto& item : groups[0].items) order.push_back(item.content);
    EXPECT_EQ(order, (std::vector<std::string>{"Wednesday", "Tuesday", "Tuesday, later in the input", "Monday"}));
    EXPECT_EQ(groups[0].items[3].provenanceLabel, "OXA noticed");
    EXPECT_EQ(groups[0].items[3].relativeDate, "2 days ago");
    // This item's date equals the current time, and a difference of zero is worded as future.
    EXPECT_EQ(groups[0].items[0].relativeDate, "in 0 seconds");
    EXPECT_EQ(groups[1].category, MemoryCategory::preferences);
    EXPECT_TRUE(UserMemoryPresenter::groups({}, monday, {}).empty());
}

TEST_F(UserMemoryPresenterTest, RelativeDates) {
    // The difference is 10805 seconds; the 5 beyond three full hours do not show.
    EXPECT_EQ(UserMemoryPresenter::relativeDate(monday.addingSeconds(-3 * 3600 - 5), monday), "3 hours ago");
    EXPECT_EQ(UserMemoryPresenter::relativeDate(monday.addingSeconds(2 * 3600), monday), "in 2 hours");
    EXPECT_EQ(UserMemoryPresenter::relativeDate(monday.addingSeconds(-60), monday), "1 minute ago");
    // 400 days exceed one year, and the larger unit wins over months or days.
    EXPECT_EQ(UserMemoryPresenter::relativeDate(monday.addingSeconds(-400 * 86400.0), monday), "1 year ago");
}

// The label is looked up by the memory's identity id in the list passed in, so an empty list gives
// the unavailable text even though the memory itself is unchanged.
TEST_F(UserMemoryPresenterTest, ScopeLabels) {
    const PokerIdentity main{PokerIdentityID::generate(), PokerSiteID::ggPoker, "Main", std::nullopt};
    UserMemory scoped = memory(MemoryCategory::goals, "x", monday);
    scoped.ownership = MemoryOwnership::scoped;
    scoped.pokerIdentityID = main.id;
    EXPECT_EQ(UserMemoryPresenter::scopeLabel(scoped, {main}), "GGPoker · Main · Unknown format");
    scoped.gameFormat = GameFormat::cash;
    EXPECT_EQ(UserMemoryPresenter::scopeLabel(scoped, {main}), "GGPoker · Main · Cash");
    EXPECT_EQ(UserMemoryPresenter::scopeLabel(scoped, {}), "Unavailable poker account");
    // The identity and format stay set here, which shows that account ownership overrides them.
    scoped.ownership = MemoryOwnership::account;
    EXPECT_EQ(UserMemoryPresenter::scopeLabel(scoped, {main}), "Shared personal context");
}

// The flag says whether a scope is selected. The message for clearing everything names the device
// by platform, "this computer" or "this Mac".
TEST_F(UserMemoryPresenterTest, ClearTexts) {
    EXPECT_EQ(UserMemoryPresenter::clearButtonTitle(true), "Clear selected scope");
    EXPECT_EQ(UserMemoryPresenter::clearButtonTitle(false), "Clear all");
    EXPECT_EQ(UserMemoryPresenter::clearConfirmationMessage(false, OxaPlatform::linux),
              "OXA will forget everything it knows about you on this computer. This can't be undone.");
    EXPECT_EQ(UserMemoryPresenter::clearConfirmationMessage(false, OxaPlatform::macos),
              "OXA will forget everything it knows about you on this Mac. This can't be undone.");
    EXPECT_EQ(UserMemoryPresenter::clearConfirmationMessage(true, OxaPlatform::linux),
              "Forget shared personal memories and memories for the selected poker account and game format. Other "
              "poker accounts, other formats, and earlier unassigned memories are kept. This can't be undone.");
}

} // namespace
} // namespace oxa
