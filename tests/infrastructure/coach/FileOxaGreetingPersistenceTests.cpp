/*
 * Exercises the greeting marker store against real files, giving each test its own temporary
 * folder that is removed afterwards. Some tests go through save and load, while others plant raw
 * file contents or a blocking entry first, so both the written format and the tolerance of reading
 * are pinned down. Contents that cannot be understood load as empty markers, and a failed save
 * shows up as a line on standard error while the caller carries on.
 */
#include "infrastructure/coach/FileOxaGreetingPersistence.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace oxa {
namespace {

class FileOxaGreetingPersistenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array rather than
        // a pointer to a literal. Only after the call does it hold the real folder name.
        char pattern[] = "/tmp/oxa-greeting-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
};

TEST_F(FileOxaGreetingPersistenceTest, LoadingBeforeAnySaveGivesNothingAndCreatesNothing) {
    FileOxaGreetingPersistence store(root / "coach" / "greeting.json");
    EXPECT_EQ(store.load(), OxaGreetingMarkers{});
    // Looks at the parent folder, not just the file, because save creates missing folders and load
    // must not.
    EXPECT_FALSE(std::filesystem::exists(root / "coach"));
}

TEST_F(FileOxaGreetingPersistenceTest, SaveCreatesMissingFoldersAndRoundTrips) {
    const auto url = root / "acct-YQ" / "coach" / "greeting.json";
    FileOxaGreetingPersistence store(url);
    const OxaGreetingMarkers markers{"2024-05-01", "2024-05-02"};
    store.save(markers);
    EXPECT_EQ(store.load(), markers);
    // Compared as parsed JSON, so key order and spacing are free to change while key names and
    // values are not.
    EXPECT_EQ(json::parse(readWholeFile(url)),
              json::parse(R"({"lastGreetingDay":"2024-05-01","lastActiveDay":"2024-05-02"})"));
}

TEST_F(FileOxaGreetingPersistenceTest, NoMarkersAreWrittenAsTheEmptyObject) {
    const auto url = root / "greeting.json";
    FileOxaGreetingPersistence store(url);
    store.save({});
    // An absent marker is left out rather than written as null, and here the exact text is
    // checked.
    EXPECT_EQ(readWholeFile(url), "{}");
    EXPECT_EQ(store.load(), OxaGreetingMarkers{});
}

TEST_F(FileOxaGreetingPersistenceTest, FileContentsLoadAsTheRulesSay) {
    struct Case {
        const char* contents;
        OxaGreetingMarkers expected;
    };
    // A missing key and a null key both give nullopt without losing the other marker, and an
    // unknown key is ignored. Broken JSON, a top-level array, a number such as 20240501 in place
    // of a string, and a zero-length file each give no markers.
    const std::vector<Case> cases{
        {R"({"lastActiveDay":"2024-05-02"})", {std::nullopt, "2024-05-02"}},
        {R"({"lastGreetingDay":null,"lastActiveDay":"2024-05-02","other":1})", {std::nullopt, "2024-05-02"}},
        {"not json", {}},
        {"[]", {}},
        {R"({"lastGreetingDay":20240501})", {}},
        {"", {}},
    };
    const auto url = root / "greeting.json";
    for (const auto& c : cases) {
        writeFileAtomically(url, c.contents);
        // A new store for each row keeps an earlier row from influencing the result, and the
        // streamed contents identify the row that failed.
        EXPECT_EQ(FileOxaGreetingPersistence(url).load(), c.expected) << c.contents;
    }
}

TEST_F(FileOxaGreetingPersistenceTest, InvalidFileIsLeftUntouchedUntilTheNextSave) {
    const auto url = root / "greeting.json";
    writeFileAtomically(url, "{broken");
    FileOxaGreetingPersistence store(url);
    EXPECT_EQ(store.load(), OxaGreetingMarkers{});
    EXPECT_EQ(readWholeFile(url), "{broken");
    store.save({"2024-05-01", std::nullopt});
    EXPECT_EQ(store.load(), (OxaGreetingMarkers{"2024-05-01", std::nullopt}));
}

TEST_F(FileOxaGreetingPersistenceTest, AFolderAtThePathLoadsAsNothing) {
    // The path exists but cannot be read as a file, so an existence check alone would not be
    // enough for load.
    std::filesystem::create_directories(root / "greeting.json");
    EXPECT_EQ(FileOxaGreetingPersistence(root / "greeting.json").load(), OxaGreetingMarkers{});
}

TEST_F(FileOxaGreetingPersistenceTest, FailedSaveWritesOneLineToStandardErrorAndReturns) {
    // A plain file holding the folder's name makes creating the folder impossible, even for a user
    // whom permissions would not stop.
    writeFileAtomically(root / "coach", "a plain file where the folder should be");
    FileOxaGreetingPersistence store(root / "coach" / "greeting.json");
    ::testing::internal::CaptureStderr();
    store.save({"2024-05-01", "2024-05-01"});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Could not save OXA greeting state.\n");
    EXPECT_EQ(readWholeFile(root / "coach"), "a plain file where the folder should be");
}

TEST_F(FileOxaGreetingPersistenceTest, SuccessfulSaveWritesNothingToStandardError) {
    FileOxaGreetingPersistence store(root / "greeting.json");
    ::testing::internal::CaptureStderr();
    store.save({"2024-05-01", std::nullopt});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

} // namespace
} // namespace oxa
