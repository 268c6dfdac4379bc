// The refresh-token store against a real Secret Service: gnome-keyring in a D-Bus session of
// its own, with one process writing the token and the next reading it, as two launches would.

#include "programs/SecretServiceScript.h"

#include <QDirIterator>

namespace oxa {
namespace {

using namespace oxa::testing;

TEST(KeychainSessionRefreshTokenStore, KeepsTheTokenForTheNextProcess) {
    QTemporaryDir home;
    // Every "$P" line starts a process of its own, so no token can survive in memory from one line
    // to the next.
    const ScriptRun run = runWithSecretService(home, R"(
"$P" keychain-read test.oxapoker
"$P" keychain-save test.oxapoker R-one
"$P" keychain-read test.oxapoker
"$P" keychain-save test.oxapoker R-two
"$P" keychain-read test.oxapoker
"$P" keychain-save test.oxapoker ""
"$P" keychain-read test.oxapoker
"$P" keychain-clear test.oxapoker
"$P" keychain-read test.oxapoker
)");
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    // Nine commands give eight lines, because clearing prints nothing. Saving an empty token is
    // refused and leaves the earlier one in place, hence "R-two" a second time.
    EXPECT_EQ(lines(run.output), (QStringList{"<none>", "saved", "R-one", "saved", "R-two", "not saved", "R-two",
                                              "<none>"}))
        << run.output.toStdString();
}

TEST(KeychainSessionRefreshTokenStore, ItemsOfEarlierVersionsGoAtTheFirstReadOrClear) {
    QTemporaryDir home;
    // keyring-write and keyring-read reach the items by their key, so the script can plant old
    // items and look for them afterwards.
    const ScriptRun run = runWithSecretService(home, R"(
for key in OXAPOKER_SESSION_CREDENTIALS OXAPOKER_ACCESS_TOKEN OXAPOKER_REFRESH_TOKEN; do
  "$P" keyring-write test.oxapoker $key old-$key
done
"$P" keyring-read test.oxapoker OXAPOKER_ACCESS_TOKEN
"$P" keychain-read test.oxapoker
for key in OXAPOKER_SESSION_CREDENTIALS OXAPOKER_ACCESS_TOKEN OXAPOKER_REFRESH_TOKEN; do
  "$P" keyring-read test.oxapoker $key
done
"$P" keyring-write test.oxapoker OXAPOKER_REFRESH_TOKEN old-again
"$P" keychain-clear test.oxapoker
"$P" keyring-read test.oxapoker OXAPOKER_REFRESH_TOKEN
)");
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    // The first line proves that the planted items were really there. The read then finds no
    // token, not even the old refresh token, and all three items are gone after it. The last line
    // shows that clearing alone removes an old item too.
    EXPECT_EQ(lines(run.output),
              (QStringList{"old-OXAPOKER_ACCESS_TOKEN", "<none>", "<none>", "<none>", "<none>", "<none>"}))
        << run.output.toStdString();
}

TEST(KeychainSessionRefreshTokenStore, WithoutASecretServiceNothingIsKeptAndNothingIsWrittenInTheClear) {
    QTemporaryDir home;
    // The bus address names a socket in the fresh home folder that nothing has created, so no
    // Secret Service can be reached.
    const ScriptRun run = runScript(home, R"("$P" keychain-save test.oxapoker R-secret-token 2>/dev/null
"$P" keychain-read test.oxapoker 2>/dev/null)",
                              {"DBUS_SESSION_BUS_ADDRESS=unix:path=" + home.filePath("no-bus")});
    EXPECT_EQ(lines(run.output), (QStringList{"not saved", "<none>"})) << run.output.toStdString();
    // Hidden entries are included because programs commonly keep their data in dot folders such as
    // .local, which the search would otherwise pass over.
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("R-secret-token")) << file.fileName().toStdString();
    }
}

} // namespace
} // namespace oxa
