/*
 * Checks how an import source is written as JSON and how the store reads a list of them from a
 * preferences file. The first tests work on values in memory. The store tests use a fixture that
 * gives each test its own temporary folder, write a small preferences file there and load it.
 * Absent data yields an empty list, while damaged data and read errors surface as three different
 * exception types.
 */
#include "domain/identity/PokerImportSource.h"

#include "support/CorruptFileError.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace oxa {
namespace {

const PokerIdentityID importIdentityID{*Uuid::parse("00112233-4455-6677-8899-AABBCCDDEEFF")};

TEST(PokerImportSource, WithoutFolderEncodesTheIdentityOnly) {
    const PokerImportSource source{importIdentityID, std::nullopt, std::nullopt};
    const Json encoded = json::encode(source);
    EXPECT_EQ(encoded, Json::parse(R"({"pokerIdentityID":{"rawValue":"00112233-4455-6677-8899-AABBCCDDEEFF"}})"));
    EXPECT_EQ(json::decode<PokerImportSource>(encoded), source);
}

TEST(PokerImportSource, BookmarkBytesTravelAsBase64) {
    // The explicit length 8 is needed because the first byte is zero, and a plain C string would
    // end there. The space after \x10 also matters: the escape would otherwise swallow the b of
    // book, which is a hex digit.
    const PokerImportSource source{importIdentityID, std::string("\x00\xff\x10 book", 8), "/home/p/hh"};
    const Json encoded = json::encode(source);
    // Eight bytes make two full groups of three and a rest of two, hence 12 characters with one
    // padding sign. The first group, 00 ff 10, becomes AP8Q.
    EXPECT_EQ(encoded["directoryBookmark"], "AP8QIGJvb2s=");
    EXPECT_EQ(encoded["directoryPath"], "/home/p/hh");
    EXPECT_EQ(json::decode<PokerImportSource>(encoded), source);

    Json broken = encoded;
    broken["directoryBookmark"] = "not base64!";
    EXPECT_THROW(json::decode<PokerImportSource>(broken), JsonDecodingError);
    Json anonymous = encoded;
    anonymous.erase("pokerIdentityID");
    EXPECT_THROW(json::decode<PokerImportSource>(anonymous), JsonDecodingError);
}

class PokerImportSourceStoreTest : public ::testing::Test {
protected:
    // The process id and test name keep parallel runs out of each other's folder. Leftovers of an
    // earlier run with the same id are removed first, and the folder must exist before write is
    // called.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("oxa-import-sources-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        createDirectories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Repeated calls within a test replace the same file. Returning the path lets a call sit
    // directly inside the load expression.
    std::filesystem::path write(std::string_view text) {
        const auto file = folder / "preferences.json";
        writeFileAtomically(file, text);
        return file;
    }

    std::filesystem::path folder;
};

TEST_F(PokerImportSourceStoreTest, MissingFileOrKeyGivesNoSources) {
    // Has to run before the first write, while the file does not exist yet.
    EXPECT_TRUE(PokerImportSourceStore::loadImportSources(folder / "preferences.json").empty());
    EXPECT_TRUE(PokerImportSourceStore::loadImportSources(write(R"({"other":1})")).empty());
}

TEST_F(PokerImportSourceStoreTest, ReadsTheArrayInOrder) {
    const auto file = write(R"({"activePokerIdentityID":null,"pokerImportSources":[
        {"pokerIdentityID":{"rawValue":"00112233-4455-6677-8899-AABBCCDDEEFF"},"directoryPath":"/a"},
        {"pokerIdentityID":{"rawValue":"2B9F7E6A-1C3D-4E5F-8A9B-0C1D2E3F4A5B"}}]})");
    const auto sources = PokerImportSourceStore::loadImportSources(file);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0], (PokerImportSource{importIdentityID, std::nullopt, "/a"}));
    EXPECT_EQ(sources[1].pokerIdentityID.rawValue.string(), "2B9F7E6A-1C3D-4E5F-8A9B-0C1D2E3F4A5B");
}

TEST_F(PokerImportSourceStoreTest, ErrorsReachTheCaller) {
    // Valid JSON whose root is not an object counts as a corrupt file, whereas text that does not
    // parse is a decoding error.
    EXPECT_THROW(PokerImportSourceStore::loadImportSources(write("[1,2]")), CorruptFileError);
    EXPECT_THROW(PokerImportSourceStore::loadImportSources(write("{not json")), JsonDecodingError);
    try {
        PokerImportSourceStore::loadImportSources(
            write(R"({"pokerImportSources":[{"pokerIdentityID":{"rawValue":"x"}}]})"));
        // Reached only when loading throws nothing; an exception of another type leaves the try
        // block and fails the test as well.
        FAIL();
    } catch (const JsonDecodingError& error) {
        // The path counts array elements from zero, so the 0 names the first source.
        EXPECT_EQ(error.codingPath(), "pokerImportSources.0.pokerIdentityID.rawValue");
    }
    // A folder where the file should be is a read error, not an empty list.
    createDirectories(folder / "dir.json");
    EXPECT_THROW(PokerImportSourceStore::loadImportSources(folder / "dir.json"), FileError);
}

} // namespace
} // namespace oxa
