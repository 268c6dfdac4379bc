#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// What reading a hand-history file found, for the file exactly as it was then (its size and
// its modification time to the nanosecond). A later preflight or scan that finds the file as
// it was answers from this instead of reading and parsing it again. Derived data: a lost or
// outdated record only costs a read.
struct HandHistoryFileRead {
    // What a preflight found of the whole text.
    struct WholeText {
        bool supported = false; // the classifier took it for a hand history
        std::optional<std::string> siteHint;
        bool parseFailed = false;
        std::optional<std::vector<std::string>> heroNames; // distinct, ascending; absent when not parsed

        friend bool operator==(const WholeText&, const WholeText&) = default;
    };
    // What a scan kept of a supported text: its complete hands.
    struct CompleteHands {
        std::optional<std::string> siteHint;
        bool holdsHands = false;                           // the cut text is not blank
        std::optional<std::vector<std::string>> heroNames; // distinct, ascending; absent when not parsed
        bool endsInUnfinishedHand = false;                 // its last hand was still being written

        friend bool operator==(const CompleteHands&, const CompleteHands&) = default;
    };

    int64_t fileSize = 0;
    int64_t modifiedNanoseconds = 0; // since the Unix epoch
    std::optional<WholeText> wholeText;
    std::optional<CompleteHands> completeHands;

    // Whether this read was of the file as it is now.
    bool isOf(int64_t size, int64_t nanoseconds) const { return fileSize == size && modifiedNanoseconds == nanoseconds; }

    friend bool operator==(const HandHistoryFileRead&, const HandHistoryFileRead&) = default;
};

// The records of what was read of an account's hand-history files, one per path. Safe on any
// thread. Neither operation throws: a record that cannot be read is absent, one that cannot be
// written is left out.
class HandHistoryFileReads {
public:
    virtual ~HandHistoryFileReads() = default;

    virtual std::optional<HandHistoryFileRead> fetch(const std::string& path) const = 0;
    // fetch of each path, in the order of the paths; the records may be read at once.
    virtual std::vector<std::optional<HandHistoryFileRead>> fetchEach(const std::vector<std::string>& paths) const {
        std::vector<std::optional<HandHistoryFileRead>> reads;
        reads.reserve(paths.size());
        for (const std::string& path : paths) reads.push_back(fetch(path));
        return reads;
    }
    // Keeps what `read` holds. Parts it leaves absent stay as recorded when the recorded read
    // was of the same file as it is now, and are dropped otherwise.
    virtual void record(const std::string& path, const HandHistoryFileRead& read) = 0;
};

} // namespace oxa
