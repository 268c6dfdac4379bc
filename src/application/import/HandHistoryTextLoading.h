#pragma once

#include "support/UserFacingError.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace oxa {

// Why a hand-history file's bytes could not become text.
class HandHistoryTextLoadingError : public UserFacingError {
public:
    enum class Kind {
        unsupportedEncoding, // neither UTF-8, UTF-16 nor Windows-1252
        fileTooLarge,        // larger than maximumFileSize: refused before reading
    };

    // Files are read whole; a hand-history export never comes near this, while a device or a
    // huge file chosen by mistake would exhaust memory.
    static constexpr std::uintmax_t maximumFileSize = 256u * 1024u * 1024u;

    explicit HandHistoryTextLoadingError(Kind kind);

    static HandHistoryTextLoadingError unsupportedEncoding() { return HandHistoryTextLoadingError(Kind::unsupportedEncoding); }
    static HandHistoryTextLoadingError fileTooLarge() { return HandHistoryTextLoadingError(Kind::fileTooLarge); }

    Kind kind() const noexcept { return kind_; }

    friend bool operator==(const HandHistoryTextLoadingError& a, const HandHistoryTextLoadingError& b) {
        return a.kind_ == b.kind_;
    }

private:
    Kind kind_;
};

// Reads a hand-history file into text. Synchronous.
class HandHistoryTextLoading {
public:
    virtual ~HandHistoryTextLoading() = default;

    // Throws FileError when the file cannot be read, HandHistoryImportValidationError when it
    // is no regular file, and HandHistoryTextLoadingError.
    virtual std::string loadText(const std::filesystem::path& file) const = 0;
};

} // namespace oxa

template <>
struct std::hash<oxa::HandHistoryTextLoadingError> {
    size_t operator()(const oxa::HandHistoryTextLoadingError& error) const noexcept {
        return std::hash<int>{}(static_cast<int>(error.kind()));
    }
};
