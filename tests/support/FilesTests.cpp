#include "support/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace oxa {
namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("oxa-files-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

TEST_F(FilesTest, AtomicWriteCreatesFoldersAndReplacesContents) {
    const auto path = folder_ / "a" / "b" / "state.json";
    writeFileAtomically(path, "first");
    EXPECT_EQ(readWholeFile(path), "first");
    writeFileAtomically(path, "second, longer");
    EXPECT_EQ(readWholeFile(path), "second, longer");
    // No temporary files are left behind.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path.parent_path())) ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(FilesTest, AtomicWriteKeepsThePermissionsOfTheFileItReplaces) {
    const auto path = folder_ / "private.json";
    writeFileAtomically(path, "x");
    ::chmod(path.c_str(), 0600);
    writeFileAtomically(path, "y");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FilesTest, FailedWriteLeavesTheTargetUntouched) {
    const auto path = folder_ / "kept.json";
    writeFileAtomically(path, "original");
    // A folder with the target's temporary name space taken is hard to force; a read-only
    // folder is not, unless running as root, where permissions do not apply.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not apply to root";
    ::chmod(folder_.c_str(), 0500);
    EXPECT_THROW(writeFileAtomically(path, "replacement"), FileError);
    ::chmod(folder_.c_str(), 0700);
    EXPECT_EQ(readWholeFile(path), "original");
}

TEST_F(FilesTest, ReadingAMissingFileReportsNoSuchFile) {
    try {
        readWholeFile(folder_ / "missing.txt");
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    }
}

} // namespace
} // namespace oxa
