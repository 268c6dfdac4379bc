#pragma once

#include "application/import/HandHistoryTextLoading.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// Reads hand-history files as the sites write them: UTF-8 with a byte-order mark; UTF-16
// recognised by the zero bytes among its first 200 bytes; UTF-8; UTF-16 by its byte-order
// mark; else Windows-1252. Line ends become line feeds.
struct DefaultHandHistoryTextLoader final : HandHistoryTextLoading {
    // Reads the whole regular file and decodes it. Throws FileError when it cannot be read,
    // HandHistoryImportValidationError fileIsNotRegularFile for a folder, device or pipe,
    // HandHistoryTextLoadingError fileTooLarge above the size limit and unsupportedEncoding
    // when no encoding fits.
    std::string loadText(const std::filesystem::path& file) const override;

    // The text of a file's bytes, or none when no encoding fits. Carriage returns (alone or
    // before a line feed) become line feeds, and a leading U+FEFF is dropped.
    static std::optional<std::string> decode(std::string_view bytes);
    // UTF-16 by byte-order mark, else by the zero-byte test, in the byte order its zero bytes
    // point to first (little-endian when they are at odd offsets) and then the other; none
    // when neither applies or the bytes are no valid UTF-16.
    static std::optional<std::string> decodeUTF16(std::string_view bytes);
    // Zero bytes at odd (else even) offsets of the first 200 bytes reach a tenth of the sample
    // (at least 4 for samples under 40 bytes).
    static bool looksLikeUTF16(std::string_view bytes);

    // The bytes of a regular file of at most `maximumSize` bytes, for the loader and the site
    // detection. Opens without blocking, so a pipe or device chosen by mistake cannot hang the
    // caller. Throws FileError, HandHistoryImportValidationError fileIsNotRegularFile and
    // HandHistoryTextLoadingError fileTooLarge.
    static std::string readRegularFile(const std::filesystem::path& file,
                                       std::uintmax_t maximumSize = HandHistoryTextLoadingError::maximumFileSize);
};

} // namespace oxa
