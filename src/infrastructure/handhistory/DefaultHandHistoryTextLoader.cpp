#include "infrastructure/handhistory/DefaultHandHistoryTextLoader.h"

#include "domain/identity/HandHistoryImportValidationError.h"
#include "support/Files.h"
#include "support/Text.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace oxa {

namespace {

enum class ByteOrder { littleEndian, bigEndian };

void appendUTF8(std::string& out, UChar32 c) {
    char buffer[4];
    int32_t length = 0;
    U8_APPEND_UNSAFE(buffer, length, c); // c is always a scalar value here
    out.append(buffer, static_cast<size_t>(length));
}

// Strict: an odd byte count or an unpaired surrogate is no UTF-16.
std::optional<std::string> decodeUTF16In(std::string_view bytes, ByteOrder order) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t units = bytes.size() / 2;
    auto unitAt = [&](size_t i) -> char16_t {
        const unsigned hi = order == ByteOrder::bigEndian ? data[2 * i] : data[2 * i + 1];
        const unsigned lo = order == ByteOrder::bigEndian ? data[2 * i + 1] : data[2 * i];
        return static_cast<char16_t>((hi << 8) | lo);
    };
    std::string out;
    out.reserve(units + units / 2);
    for (size_t i = 0; i < units; ++i) {
        const char16_t unit = unitAt(i);
        if (U16_IS_LEAD(unit)) {
            if (i + 1 >= units || !U16_IS_TRAIL(unitAt(i + 1))) return std::nullopt;
            appendUTF8(out, U16_GET_SUPPLEMENTARY(unit, unitAt(i + 1)));
            ++i;
        } else if (U16_IS_TRAIL(unit)) {
            return std::nullopt;
        } else if (unit < 0x80) {
            out.push_back(static_cast<char>(unit));
        } else {
            appendUTF8(out, unit);
        }
    }
    return out;
}

enum class ZeroBytes { none, atOddOffsets, atEvenOffsets };

// The zero-byte test of the first 200 bytes: odd offsets are looked at first.
ZeroBytes utf16ZeroBytes(std::string_view bytes) {
    const std::string_view sample = bytes.substr(0, 200);
    if (sample.empty()) return ZeroBytes::none;
    size_t oddZeros = 0;
    size_t evenZeros = 0;
    for (size_t i = 0; i < sample.size(); ++i) {
        if (sample[i] != '\0') continue;
        (i % 2 == 1 ? oddZeros : evenZeros) += 1;
    }
    const size_t threshold = sample.size() < 40 ? 4 : sample.size() / 10;
    if (oddZeros >= threshold) return ZeroBytes::atOddOffsets;
    if (evenZeros >= threshold) return ZeroBytes::atEvenOffsets;
    return ZeroBytes::none;
}

// Windows-1252 never fails: the five bytes the code page leaves undefined map to the C1
// control characters of the same value.
std::string decodeWindows1252(std::string_view bytes) {
    static constexpr std::array<char16_t, 32> high{
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80) {
            out.push_back(byte);
        } else if (b < 0xA0) {
            appendUTF8(out, high[b - 0x80]);
        } else {
            appendUTF8(out, b);
        }
    }
    return out;
}

std::string normalizedLineEnds(std::string text) {
    // In place: every replacement makes the text shorter or keeps its length.
    size_t write = 0;
    const size_t size = text.size();
    for (size_t read = 0; read < size; ++read) {
        char c = text[read];
        if (c == '\r') {
            c = '\n';
            if (read + 1 < size && text[read + 1] == '\n') ++read;
        }
        text[write++] = c;
    }
    text.resize(write);
    static constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) text.erase(0, byteOrderMark.size());
    return text;
}

std::error_code loaderLastError() { return std::error_code(errno, std::generic_category()); }

bool startsWithBytes(std::string_view bytes, std::string_view prefix) { return bytes.starts_with(prefix); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::string DefaultHandHistoryTextLoader::loadText(const std::filesystem::path& file) const {
    const std::string bytes = readRegularFile(file);
    auto text = decode(bytes);
    if (!text) throw HandHistoryTextLoadingError::unsupportedEncoding();
    return std::move(*text);
}

std::optional<std::string> DefaultHandHistoryTextLoader::decode(std::string_view bytes) {
    if (bytes.empty()) return std::string();

    std::optional<std::string> text;
    const bool utf8Mark = startsWithBytes(bytes, "\xEF\xBB\xBF");
    // UTF-16 text of ASCII characters is valid UTF-8 too (its zero bytes read as U+0000), so
    // zero bytes send the text to UTF-16 first; real UTF-8 text has none.
    if (!utf8Mark && looksLikeUTF16(bytes)) text = decodeUTF16(bytes);
    const std::string_view utf8 = utf8Mark ? bytes.substr(3) : bytes;
    if (!text && text::isValidUTF8(utf8)) text = std::string(utf8);
    if (!text) text = decodeUTF16(bytes);
    if (!text) text = decodeWindows1252(bytes);
    return normalizedLineEnds(std::move(*text));
}

std::optional<std::string> DefaultHandHistoryTextLoader::decodeUTF16(std::string_view bytes) {
    if (startsWithBytes(bytes, "\xFF\xFE")) return decodeUTF16In(bytes.substr(2), ByteOrder::littleEndian);
    if (startsWithBytes(bytes, "\xFE\xFF")) return decodeUTF16In(bytes.substr(2), ByteOrder::bigEndian);
    // Latin text has its zero bytes at odd offsets in little-endian order and at even ones in
    // big-endian order. Nearly any byte pairs are valid UTF-16 either way, so trying
    // little-endian first regardless would turn big-endian text into gibberish.
    const ZeroBytes zeros = utf16ZeroBytes(bytes);
    if (zeros == ZeroBytes::none) return std::nullopt;
    const ByteOrder first = zeros == ZeroBytes::atOddOffsets ? ByteOrder::littleEndian : ByteOrder::bigEndian;
    const ByteOrder second = first == ByteOrder::littleEndian ? ByteOrder::bigEndian : ByteOrder::littleEndian;
    if (auto text = decodeUTF16In(bytes, first)) return text;
    return decodeUTF16In(bytes, second);
}

bool DefaultHandHistoryTextLoader::looksLikeUTF16(std::string_view bytes) {
    return utf16ZeroBytes(bytes) != ZeroBytes::none;
}

std::string DefaultHandHistoryTextLoader::readRegularFile(const std::filesystem::path& file,
                                                          std::uintmax_t maximumSize) {
    // Looked at before opening: opening a pipe blocks until a writer appears.
    struct stat before {};
    if (::stat(file.c_str(), &before) != 0) throw FileError(loaderLastError(), file, "Could not open");
    if (!S_ISREG(before.st_mode)) throw HandHistoryImportValidationError::fileIsNotRegularFile();
    if (static_cast<std::uintmax_t>(before.st_size) > maximumSize) throw HandHistoryTextLoadingError::fileTooLarge();

    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) throw FileError(loaderLastError(), file, "Could not open");
    // The path may have been swapped for something else since it was looked at.
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0) throw FileError(loaderLastError(), file, "Could not read");
    if (!S_ISREG(opened.st_mode)) throw HandHistoryImportValidationError::fileIsNotRegularFile();
    if (static_cast<std::uintmax_t>(opened.st_size) > maximumSize) throw HandHistoryTextLoadingError::fileTooLarge();

    std::string bytes;
    bytes.resize(static_cast<size_t>(opened.st_size));
    size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            // The file may have grown while it is read; the limit holds for what is read too.
            if (bytes.size() >= maximumSize + 1) throw HandHistoryTextLoadingError::fileTooLarge();
            bytes.resize(std::min<std::uintmax_t>(std::max<size_t>(bytes.size() * 2, 4096), maximumSize + 1));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw FileError(loaderLastError(), file, "Could not read");
        }
        if (got == 0) break;
        filled += static_cast<size_t>(got);
        if (filled > maximumSize) throw HandHistoryTextLoadingError::fileTooLarge();
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace oxa
