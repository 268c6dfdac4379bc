/*
 * Follows a device session through its life: created on first use, saved to a small JSON file,
 * taken up again by the next store, replaced when the file is unusable and rotated on request.
 * Each test builds its stores on one temporary folder and one fixed clock, so file contents can be
 * compared character for character. When saving fails, the store has to go on with its id in
 * memory and not report an error.
 */
#include "application/coach/channel/OxaDeviceSessionStore.h"

#include "../TemporaryTestFolder.h"

#include "support/Files.h"
#include "support/Uuid.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace oxa {
namespace {

namespace fs = std::filesystem;

// Accepts only a random UUID in lower case: the third group must start with the version digit 4
// and the fourth with 8, 9, a or b.
bool isLowerCaseUUID(const std::string& id) {
    static const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    return std::regex_match(id, form);
}

struct DeviceSessionTest : ::testing::Test {
    TemporaryTestFolder folder{"oxa-device-session"};
    // Has to stay below the folder, because members are initialised in order and this path is
    // built from the folder's root.
    fs::path file = folder.root() / "coach" / "device-session.json";
    // 2024-05-01T12:34:56.789Z
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(dateFromCivil({2024, 5, 1, 12, 34, 56, 789}));
};

TEST_F(DeviceSessionTest, WithoutAFileEveryStoreIsANewSession) {
    const OxaDeviceSessionStore first(std::nullopt, clock);
    const OxaDeviceSessionStore second(std::nullopt, clock);
    EXPECT_TRUE(isLowerCaseUUID(first.id())) << first.id();
    EXPECT_NE(first.id(), second.id());
    EXPECT_EQ(first.createdAt(), clock->now());
}

TEST_F(DeviceSessionTest, KeepsItsSessionAcrossLaunches) {
    std::string id;
    {
        // The inner scope ends the first store before the second opens, as a restart of the app
        // would. The file is read while the first store still exists, so saving does not wait for
        // its destructor.
        const OxaDeviceSessionStore first(file, clock);
        id = first.id();
        EXPECT_EQ(readWholeFile(file), R"({"createdAt":"2024-05-01T12:34:56.789Z","id":")" + id + R"("})");
    }
    // Moves the clock so that the creation time checked below can only have come from the file,
    // not from the present hour.
    clock->advance(3600);
    const OxaDeviceSessionStore second(file, clock);
    EXPECT_EQ(second.id(), id);
    EXPECT_EQ(second.createdAt(), dateFromCivil({2024, 5, 1, 12, 34, 56, 789}));
}

TEST_F(DeviceSessionTest, ReplacesAFileItCannotUse) {
    const std::vector<std::pair<const char*, std::string>> damaged{
        {"an empty id", R"({"createdAt":"2024-01-01T00:00:00Z","id":""})"},
        {"not JSON", "{device"},
        {"no id", R"({"createdAt":"2024-01-01T00:00:00Z"})"},
        {"a plain date", R"({"createdAt":"2024-01-01","id":"abc"})"},
        {"an empty file", ""},
    };
    for (const auto& [name, contents] : damaged) {
        // Overwrites what the previous round's store saved, so each kind of damage is met on its
        // own.
        writeFileAtomically(file, contents);
        const OxaDeviceSessionStore store(file, clock);
        EXPECT_TRUE(isLowerCaseUUID(store.id())) << name;
        EXPECT_EQ(readWholeFile(file), R"({"createdAt":"2024-05-01T12:34:56.789Z","id":")" + store.id() + R"("})")
            << name << ": rewritten";
    }
}

TEST_F(DeviceSessionTest, AdoptsAStoredIdAsItIsWithoutRewritingIt) {
    // The id is in upper case and of another UUID version, and there is an extra key and a time
    // without a fraction. Any rewriting would change these bytes, so the comparison at the end
    // would show it.
    const std::string stored = R"({"createdAt":"2023-12-31T23:59:59Z","extra":1,"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427"})";
    writeFileAtomically(file, stored);
    const OxaDeviceSessionStore store(file, clock);
    EXPECT_EQ(store.id(), "1B4E28BA-2FA1-11D2-883F-0016D3CCA427");
    EXPECT_EQ(readWholeFile(file), stored);
}

TEST_F(DeviceSessionTest, RotatesToANewSessionAndSaysSo) {
    OxaDeviceSessionStore store(file, clock);
    const std::string old = store.id();
    std::vector<std::string> heard;
    // Set after construction, so the list holds only what rotation reports: exactly one call, with
    // the new id.
    store.onChange = [&](const std::string& id) { heard.push_back(id); };
    // The new session takes the time of the rotation: 90 seconds after 12:34:56.789 is
    // 12:36:26.789, the text expected in the file.
    clock->advance(90);
    const std::string rotated = store.rotate();
    EXPECT_NE(rotated, old);
    EXPECT_EQ(store.id(), rotated);
    EXPECT_EQ(heard, std::vector<std::string>{rotated});
    EXPECT_EQ(store.createdAt(), clock->now());
    EXPECT_EQ(readWholeFile(file), R"({"createdAt":"2024-05-01T12:36:26.789Z","id":")" + rotated + R"("})");
}

TEST_F(DeviceSessionTest, KeepsTheSessionInMemoryWhenTheFileCannotBeWritten) {
    std::vector<std::pair<const char*, fs::path>> unwritable;
    // A folder standing where the file should be: no one can replace it by a file.
    const fs::path occupied = folder.root() / "occupied";
    // The last part of the path is the file's own name, so this makes a folder of that name.
    fs::create_directories(occupied / "device-session.json");
    unwritable.emplace_back("a folder in the file's place", occupied / "device-session.json");
    if (::geteuid() != 0) { // root writes into a read-only folder anyway
        fs::create_directories(folder.root() / "locked");
        // Without the write right nothing can be created inside, while looking up a path there
        // still works.
        fs::permissions(folder.root() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        unwritable.emplace_back("a read-only folder", folder.root() / "locked" / "device-session.json");
    }
    for (const auto& [name, path] : unwritable) {
        // Neither the constructor nor the rotation may throw here, since an exception would end
        // the test.
        OxaDeviceSessionStore store(path, clock);
        EXPECT_TRUE(isLowerCaseUUID(store.id())) << name;
        const std::string rotated = store.rotate();
        EXPECT_EQ(store.id(), rotated) << name << ": the new id holds in memory";
        const OxaDeviceSessionStore next(path, clock);
        // Nothing was saved, so the next store finds no session and makes a fresh id.
        EXPECT_NE(next.id(), rotated) << name << ": the next launch starts another";
    }
    if (::geteuid() == 0) GTEST_LOG_(INFO) << "running as root: the read-only folder case is left out";
}

} // namespace
} // namespace oxa
