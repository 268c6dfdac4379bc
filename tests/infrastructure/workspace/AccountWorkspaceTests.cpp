/*
 * Checks that a workspace derives its file paths from its folder alone and compares by identifier
 * and folder.
 */
#include "infrastructure/workspace/AccountWorkspace.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(AccountWorkspace, FilesLieInTheFolderAndEqualityIsIdAndFolder) {
    // Slashes, dots or an empty identifier must not change the paths.
    for (const std::string id : {"abc", "a/b", "../x", ""}) {
        const AccountWorkspace workspace{id, "/data/OXAPoker/accounts/acct-x"};
        EXPECT_EQ(workspace.databaseURL(), "/data/OXAPoker/accounts/acct-x/db.sqlite") << id;
        EXPECT_EQ(workspace.preferencesURL(), "/data/OXAPoker/accounts/acct-x/preferences.json") << id;
    }
    const AccountWorkspace workspace{"u1", "/a"};
    // The extra parentheses keep the macro from splitting the braces at their comma.
    EXPECT_EQ(workspace, (AccountWorkspace{"u1", "/a"}));
    EXPECT_NE(workspace, (AccountWorkspace{"u1", "/b"}));
    EXPECT_NE(workspace, (AccountWorkspace{"u2", "/a"}));
}

} // namespace
} // namespace oxa
