/*
 * Checks that an installation identifier is made once, written as JSON and given back by later
 * stores on the same file, while the session identifier differs between stores. The fixture gives
 * each test its own random path, where nothing exists until the test or the store writes. The last
 * test changes a process-wide environment variable and puts it back.
 */
#include "infrastructure/observability/InstallationIdentityStore.h"
#include "infrastructure/observability/ObservabilityFolder.h"
#include "support/Files.h"
#include "support/Uuid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>

namespace oxa {
namespace {

namespace fs = std::filesystem;

class InstallationIdentityStoreTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The error_code overload reports a failed removal without throwing, so cleanup cannot
        // fail a test.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    fs::path root = fs::temp_directory_path() / ("oxa-identity-" + Uuid::random().string());
    // Built from root, which must therefore stay declared above it.
    fs::path file = root / "OXAPoker" / "Observability" / "installation.json";
};

TEST_F(InstallationIdentityStoreTest, MakesOneIdentifierAndKeepsItAcrossRuns) {
    InstallationIdentityStore first(file);
    // Two threads ask the same store before any file exists, so the first creation itself is
    // contested; both must get the one identifier that ends up in the file.
    auto a = std::async(std::launch::async, [&] { return first.installationID(); });
    auto b = std::async(std::launch::async, [&] { return first.installationID(); });
    const std::string id = a.get();
    EXPECT_EQ(b.get(), id);
    EXPECT_TRUE(Uuid::parse(id));
    EXPECT_EQ(id, Uuid::parse(id)->string()) << "upper case";
    EXPECT_EQ(json::parse(readWholeFile(file)), Json({{"installationID", id}}));

    InstallationIdentityStore second(file);
    EXPECT_EQ(second.installationID(), id);
    EXPECT_NE(second.appSessionID(), first.appSessionID());
    EXPECT_TRUE(Uuid::parse(second.appSessionID()));
}

TEST_F(InstallationIdentityStoreTest, ADamagedFileFailsEveryCallAndIsNeverReplaced) {
    writeFileAtomically(file, "{\"installation\":");
    InstallationIdentityStore store(file);
    EXPECT_THROW(store.installationID(), JsonDecodingError);
    EXPECT_THROW(store.installationID(), JsonDecodingError);
    EXPECT_EQ(readWholeFile(file), "{\"installation\":");
}

TEST_F(InstallationIdentityStoreTest, AFailedFirstWriteKeepsNothingAndTheNextCallTriesAgain) {
    // A file where the folder should be.
    writeFileAtomically(root / "OXAPoker", "");
    InstallationIdentityStore store(file);
    EXPECT_THROW(store.installationID(), FileError);
    fs::remove(root / "OXAPoker");
    // The same store object is asked again, so success shows that the failed call left no lasting
    // state behind.
    const auto id = store.installationID();
    EXPECT_EQ(json::parse(readWholeFile(file))["installationID"], id);
}

TEST(ObservabilityFolder, LiesInTheUsersDataFolder) {
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv; afterwards previous serves
    // only as a null test.
    const std::string saved = previous ? previous : "";
    const fs::path data = fs::temp_directory_path() / ("oxa-data-" + Uuid::random().string());
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    // EXPECT rather than ASSERT, so a failure still reaches the lines that restore the variable.
    EXPECT_EQ(observabilityFolder(), data / "OXAPoker" / "Observability");
    EXPECT_FALSE(fs::exists(data / "OXAPoker")) << "the stores make the folders when they first write";
    if (previous)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    fs::remove_all(data, ignored);
}

} // namespace
} // namespace oxa
