/*
 * Feeds hand-written byte strings to the loader's decoder and real files to its reading functions,
 * comparing the text or the error that comes out. The decoding tests work in memory: utf16 and
 * bytes build the input, and decode, decodeUTF16 and looksLikeUTF16 are called directly. The file
 * tests share a fixture that gives them a scratch folder, and go through loadText or
 * readRegularFile. Together they pin the order of guesses: a byte-order mark first, then the count
 * of zero bytes, then UTF-8, with Windows-1252 as the last resort.
 */
#include "infrastructure/handhistory/DefaultHandHistoryTextLoader.h"

#include "domain/identity/HandHistoryImportValidationError.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace oxa {
namespace {

using Loader = DefaultHandHistoryTextLoader;

// Writes the code units in the chosen byte order and adds no byte-order mark, so callers put FF FE
// or FE FF in front when a case needs one. U+00E9 becomes E9 00 in little-endian order and 00 E9
// in big-endian order.
std::string utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes;
    for (char16_t unit : text) {
        const char hi = static_cast<char>(unit >> 8);
        const char lo = static_cast<char>(unit & 0xFF);
        // The braces choose the initializer-list constructor, which keeps a zero byte as a
        // character. Parentheses would read the two values as a count and a fill character.
        bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return bytes;
}

// Takes numbers instead of a literal, so a zero byte can't end the string early.
std::string bytes(std::initializer_list<unsigned char> values) {
    return std::string(values.begin(), values.end());
}

TEST(DefaultHandHistoryTextLoader, DecodesEachEncodingAndNormalisesLineEnds) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    // The accented letter keeps these bytes from being valid UTF-8: E9 would have to be followed
    // by continuation bytes, but a zero or a space's byte comes next.
    const std::u16string accented = u"Seat 1: Jos\u00e9 ($2 in chips)\r\nline 2";
    // Literals such as "\x80" "5" are split because a hex escape takes in every hex digit that
    // follows it.
    const std::vector<Case> cases{
        {"empty", "", ""},
        {"plain UTF-8", "a\nb", "a\nb"},
        {"UTF-8 byte-order mark dropped", "\xEF\xBB\xBF" "Poker\r\nHand", "Poker\nHand"},
        {"lone carriage returns", "a\rb\r\rc\r\n", "a\nb\n\nc\n"},
        {"UTF-16LE with mark", "\xFF\xFE" + utf16(accented, false), "Seat 1: Jos\xC3\xA9 ($2 in chips)\nline 2"},
        {"UTF-16BE with mark", "\xFE\xFF" + utf16(accented, true), "Seat 1: Jos\xC3\xA9 ($2 in chips)\nline 2"},
        {"UTF-16LE without mark", utf16(accented, false), "Seat 1: Jos\xC3\xA9 ($2 in chips)\nline 2"},
        // Its zero bytes sit at even offsets, so big-endian is tried first: the other order
        // would read every pair as some CJK character.
        {"UTF-16BE without mark", utf16(accented, true), "Seat 1: Jos\xC3\xA9 ($2 in chips)\nline 2"},
        {"UTF-16 with a supplementary character", "\xFF\xFE" + utf16(u"\U0001F0A1 ok", false), "\xF0\x9F\x82\xA1 ok"},
        {"Windows-1252 euro sign", "Total pot \x80" "5 | Rake \x80" "0", "Total pot \xE2\x82\xAC" "5 | Rake \xE2\x82\xAC" "0"},
        {"Windows-1252 letters", "Jos\xE9 M\xFCller \x93x\x94", "Jos\xC3\xA9 M\xC3\xBCller \xE2\x80\x9Cx\xE2\x80\x9D"},
        {"Windows-1252 undefined byte", "a\x81" "b\xFF", "a\xC2\x81" "b\xC3\xBF"},
    };
    for (const Case& c : cases) {
        auto text = Loader::decode(c.bytes);
        // The result is dereferenced on the next line, so an empty one has to end the test here.
        ASSERT_TRUE(text) << c.name;
        EXPECT_EQ(*text, c.text) << c.name;
    }
}

// ASCII text in UTF-16 without a mark is also valid UTF-8, whose reading would keep every
// zero byte as a U+0000 character and match no hand start.
TEST(DefaultHandHistoryTextLoader, ZeroBytesSendAsciiUTF16WithoutMarkToUTF16BeforeUTF8) {
    for (const bool bigEndian : {false, true}) {
        auto text = Loader::decode(utf16(u"PokerStars Hand #1:\r\nTable 'A'", bigEndian));
        ASSERT_TRUE(text) << bigEndian;
        EXPECT_EQ(*text, "PokerStars Hand #1:\nTable 'A'") << bigEndian;
    }
    // A UTF-8 mark keeps the text UTF-8, zero bytes and all; a few zero bytes in long UTF-8 text
    // stay below the test's threshold.
    EXPECT_EQ(*Loader::decode("\xEF\xBB\xBF" + utf16(u"ab", false)), std::string("a\0b\0", 4));
    // Three zeros in 200 bytes, at offsets 100 to 102, are two even and one odd, far from the 20
    // that a sample of this length needs.
    const std::string mostlyText = std::string(100, 'x') + std::string("\0\0\0", 3) + std::string(97, 'y');
    EXPECT_EQ(*Loader::decode(mostlyText), mostlyText);
}

TEST(DefaultHandHistoryTextLoader, AByteOrderMarkDecidesEvenWhenItsDecodingFails) {
    // An unpaired surrogate after FF FE: no UTF-16, so the bytes are read as Windows-1252.
    const std::string raw = "\xFF\xFE" + utf16(u"a", false) + bytes({0x00, 0xD8});
    EXPECT_EQ(Loader::decodeUTF16(raw), std::nullopt);
    // The six bytes FF FE 61 00 00 D8 come back one character each, the mark included: U+00FF,
    // U+00FE, a, two zero characters and U+00D8.
    EXPECT_EQ(*Loader::decode(raw), "\xC3\xBF\xC3\xBE" "a" + std::string("\0\0", 2) + "\xC3\x98");
    // An odd byte count is no UTF-16 either.
    EXPECT_EQ(Loader::decodeUTF16("\xFF\xFE" "a\x00" "b"), std::nullopt);
}

// The cases fix the threshold at a tenth of the sampled bytes but at least 4, reached by the odd
// offsets alone or the even offsets alone.
TEST(DefaultHandHistoryTextLoader, ZeroByteTestCountsOddThenEvenOffsetsOfTheFirst200Bytes) {
    EXPECT_FALSE(Loader::looksLikeUTF16(""));
    EXPECT_FALSE(Loader::looksLikeUTF16(std::string("a\0b\0c\0", 6)));        // 3 < 4
    EXPECT_TRUE(Loader::looksLikeUTF16(std::string("a\0b\0c\0d\0", 8)));      // 4 odd zeros
    EXPECT_TRUE(Loader::looksLikeUTF16(std::string("\0a\0b\0c\0d", 8)));      // 4 even zeros
    std::string sample(200, 'x');
    // Offsets 1, 3, up to 37 make 19 zeros, one short of 200 / 10.
    for (size_t i = 1; i < 38; i += 2) sample[i] = '\0'; // 19 zeros < 20
    // The hundred zeros appended here lie past the first 200 bytes and must not count.
    EXPECT_FALSE(Loader::looksLikeUTF16(sample + std::string(100, '\0')));
    // Offset 41 is odd and supplies the twentieth zero.
    sample[41] = '\0';
    EXPECT_TRUE(Loader::looksLikeUTF16(sample));
    std::string fortyBytes(40, 'x');
    for (size_t i = 1; i < 8; i += 2) fortyBytes[i] = '\0'; // 4 zeros, but the threshold is 40 / 10
    EXPECT_TRUE(Loader::looksLikeUTF16(fortyBytes));
    fortyBytes[7] = 'x';
    EXPECT_FALSE(Loader::looksLikeUTF16(fortyBytes));
}

// Gives each test an empty scratch folder. The process id and the test name in its path keep test
// processes running side by side out of each other's files.
class DefaultHandHistoryTextLoaderFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("oxa-loader-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left behind.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(DefaultHandHistoryTextLoaderFiles, LoadsAFileThroughTheDecoder) {
    writeFileAtomically(folder / "a.txt", "\xFF\xFE" + utf16(u"Poker Hand #RC1:\r\n", false));
    EXPECT_EQ(Loader{}.loadText(folder / "a.txt"), "Poker Hand #RC1:\n");
}

TEST_F(DefaultHandHistoryTextLoaderFiles, AMissingFileThrowsTheFileSystemError) {
    try {
        Loader{}.loadText(folder / "missing.txt");
        // Reached only if nothing was thrown; an exception of another type isn't caught below and
        // fails the test as well.
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    }
}

// Opening a pipe for reading normally waits for a writer, and /dev/zero has no end, so a loader
// that didn't check the kind of file first would hang here instead of failing.
TEST_F(DefaultHandHistoryTextLoaderFiles, RefusesFoldersAndPipesWithoutBlocking) {
    EXPECT_THROW(Loader{}.loadText(folder), HandHistoryImportValidationError);
    const auto fifo = folder / "pipe.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_THROW(Loader{}.loadText(fifo), HandHistoryImportValidationError);
    EXPECT_THROW(Loader{}.loadText("/dev/zero"), HandHistoryImportValidationError);
}

// The limit is inclusive: 2048 bytes pass with a limit of 2048 and are refused with 2047. Passing
// a small limit avoids writing a file of the real maximum size.
TEST_F(DefaultHandHistoryTextLoaderFiles, RefusesFilesAboveTheSizeLimit) {
    writeFileAtomically(folder / "big.txt", std::string(2048, 'a'));
    EXPECT_EQ(Loader::readRegularFile(folder / "big.txt", 2048).size(), 2048u);
    try {
        Loader::readRegularFile(folder / "big.txt", 2047);
        FAIL();
    } catch (const HandHistoryTextLoadingError& error) {
        EXPECT_EQ(error, HandHistoryTextLoadingError::fileTooLarge());
    }
    EXPECT_EQ(HandHistoryTextLoadingError::maximumFileSize, 256u * 1024u * 1024u);
}

TEST(HandHistoryTextLoadingError, DescribesItself) {
    EXPECT_EQ(HandHistoryTextLoadingError::unsupportedEncoding().description(),
              "The file uses an unsupported text encoding. Re-export it as UTF-8, UTF-16, or Windows-1252 text.");
    // The errors must compare unequal, or the equality check in the size test would accept the
    // wrong one.
    EXPECT_NE(HandHistoryTextLoadingError::unsupportedEncoding(), HandHistoryTextLoadingError::fileTooLarge());
}

} // namespace
} // namespace oxa
