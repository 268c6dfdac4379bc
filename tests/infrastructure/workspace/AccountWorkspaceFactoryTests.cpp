/*
 * Checks how an account's identifier becomes a folder of its own, how that folder is created,
 * reused and removed, and where the root lies by default. The factory makes its root when
 * constructed and an account's folder when a workspace is asked for, so the fixture gives these
 * tests a real temporary directory. The default root depends on environment variables, which a
 * scoped helper sets and puts back. The last test covers reading the saved path of an import
 * source.
 */
#include "infrastructure/workspace/AccountWorkspaceFactory.h"
#include "infrastructure/workspace/PokerImportSourceDirectory.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace oxa {
namespace {

class AccountWorkspaceFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array is needed because `mkdtemp` replaces the X characters in place with the
        // name it chose.
        char pattern[] = "/tmp/oxa-workspace-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        temporary = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(temporary); }

    std::filesystem::path temporary;
};

TEST(AccountWorkspaceFolderNameTest, IsURLSafeBase64OfTheIdWithoutPadding) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"abc", "acct-YWJj"}, {"a", "acct-YQ"},   {"???", "acct-Pz8_"},
        {"?\?>", "acct-Pz8-"}, {"", "acct-"},      {"user_01HZX", "acct-dXNlcl8wMUhaWA"},
    };
    for (const auto& [id, name] : cases) EXPECT_EQ(AccountWorkspaceFactory::folderName(id), name) << id;
}

TEST_F(AccountWorkspaceFactoryTest, CreatesTheRootAndTheAccountFolderUnderIt) {
    const auto root = temporary / "OXAPoker" / "accounts";
    const AccountWorkspaceFactory factory(root);
    // Both missing levels exist as soon as the factory does, before a workspace is asked for.
    EXPECT_TRUE(std::filesystem::is_directory(root));

    const auto workspace = factory.workspace("abc");
    EXPECT_EQ(workspace.userID, "abc");
    EXPECT_EQ(workspace.rootURL, root / "acct-YWJj");
    EXPECT_TRUE(std::filesystem::is_directory(workspace.rootURL));
}

TEST_F(AccountWorkspaceFactoryTest, EmptyIdGivesTheBareFolderDirectlyUnderTheRoot) {
    const AccountWorkspaceFactory factory(temporary);
    const auto workspace = factory.workspace("");
    // The prefix keeps an empty identifier from naming the root itself.
    EXPECT_EQ(workspace.rootURL, temporary / "acct-");
    EXPECT_EQ(workspace.rootURL.parent_path(), temporary);
    EXPECT_TRUE(std::filesystem::is_directory(workspace.rootURL));
}

TEST_F(AccountWorkspaceFactoryTest, AskingTwiceGivesEqualWorkspaces) {
    const AccountWorkspaceFactory factory(temporary);
    // The file written between the calls shows that asking again neither empties nor replaces the
    // folder.
    writeFileAtomically(factory.workspace("u1").rootURL / "db.sqlite", "kept");
    const auto again = factory.workspace("u1");
    EXPECT_EQ(factory.workspace("u1"), again);
    EXPECT_EQ(readWholeFile(again.rootURL / "db.sqlite"), "kept");
}

TEST_F(AccountWorkspaceFactoryTest, RemovingANeverCreatedFolderDoesNothing) {
    const AccountWorkspaceFactory factory(temporary);
    factory.removeWorkspace("never");
    // Removing must not create the folder on its way either.
    EXPECT_TRUE(std::filesystem::is_empty(temporary));
}

TEST_F(AccountWorkspaceFactoryTest, RemovingDeletesOnlyThatAccountWithEverythingInIt) {
    const AccountWorkspaceFactory factory(temporary);
    const auto mine = factory.workspace("me");
    const auto other = factory.workspace("other");
    // The file sits one level down, so the removal has to be recursive.
    writeFileAtomically(mine.rootURL / "coach" / "greeting.json", "{}");

    factory.removeWorkspace("me");
    EXPECT_FALSE(std::filesystem::exists(mine.rootURL));
    EXPECT_TRUE(std::filesystem::is_directory(other.rootURL));
}

TEST_F(AccountWorkspaceFactoryTest, AnIdTooLongForAFolderNameFailsClearlyAndCreatesNothing) {
    const AccountWorkspaceFactory factory(temporary);
    // 187 bytes encode to 250 characters, 255 with "acct-": the longest name that fits.
    EXPECT_NO_THROW(factory.workspace(std::string(187, 'x')));
    // 188 bytes are 62 groups of three and two more: 248 + 3 = 251 characters, 256 with the
    // prefix, one over the limit.
    const std::string tooLong(188, 'x');
    try {
        factory.workspace(tooLong);
        FAIL() << "expected FileError";
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), std::errc::filename_too_long);
        EXPECT_NE(std::string(error.what()).find("too long for an account folder name"), std::string::npos);
    }
    // No folder can exist under such a name, so there is nothing to remove and no error.
    EXPECT_NO_THROW(factory.removeWorkspace(tooLong));
    // The single entry is the folder of the 187-byte identifier.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temporary), {}), 1);
}

TEST_F(AccountWorkspaceFactoryTest, FolderThatCannotBeCreatedThrows) {
    writeFileAtomically(temporary / "plain", "a file where the root should be");
    EXPECT_THROW(AccountWorkspaceFactory(temporary / "plain" / "accounts"), FileError);
}

// The environment belongs to the whole process, so a changed variable is put back when the scope
// ends and does not leak into other tests.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because the pointer from `getenv` may not
        // survive it. A null `value` unsets the variable.
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentOverride() {
        if (previous_)
            ::setenv(name_, previous_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name has to outlive the object, as a string literal does.
    const char* name_;
    // Empty means the variable was unset, which is restored differently from an empty string.
    std::optional<std::string> previous_;
};

TEST(AccountWorkspaceDefaultRootTest, FollowsXDGDataHomeAndFallsBackToHome) {
    {
        EnvironmentOverride xdg("XDG_DATA_HOME", "/data/home");
        EXPECT_EQ(AccountWorkspaceFactory::defaultRootDirectory(),
                  std::filesystem::path("/data/home/OXAPoker/accounts"));
    }
    EnvironmentOverride home("HOME", "/home/player");
    // Unset, empty and relative values all lead to the fallback under HOME. The cast gives the
    // list one element type.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        EnvironmentOverride xdg("XDG_DATA_HOME", unusable);
        EXPECT_EQ(AccountWorkspaceFactory::defaultRootDirectory(),
                  std::filesystem::path("/home/player/.local/share/OXAPoker/accounts"));
    }
}

TEST(PokerImportSourceDirectoryTest, TheSavedPathIsTheFolderAndNothingGivesNothing) {
    const auto identity = PokerIdentityID::generate();
    EXPECT_EQ(PokerImportSourceStore::directoryURL({identity, std::string("bookmark bytes"), "/hands/stars"}),
              std::filesystem::path("/hands/stars"));
    // The bookmark bytes alone give no folder; only the saved path counts.
    EXPECT_EQ(PokerImportSourceStore::directoryURL({identity, std::string("bookmark bytes"), std::nullopt}),
              std::nullopt);
    EXPECT_EQ(PokerImportSourceStore::directoryURL({identity, std::nullopt, std::nullopt}), std::nullopt);
}

} // namespace
} // namespace oxa
