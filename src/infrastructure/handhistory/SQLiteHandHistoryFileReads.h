#pragma once

#include "application/import/HandHistoryFileReads.h"
#include "infrastructure/database/DatabasePool.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace oxa {

// The records of what was read of the hand-history files, in a file of their own beside the
// account database ("hand-history-reads.sqlite"), outside its tables. A file of another format
// version or a damaged one is made anew.
class SQLiteHandHistoryFileReads final : public HandHistoryFileReads {
public:
    static constexpr std::string_view fileName = "hand-history-reads.sqlite";
    // 2: older PokerStars files, recorded as no hand history at all before, are refused with a
    // sentence of their own, which only a new read finds. 3: a scan keeps whether a file's last
    // hand was still being written, which the player's own check names.
    static constexpr int formatVersion = 3;

    // The records beside the account database `accountDatabase`; none, with a log line, when
    // no such file can be used (files are then read every time, as without records).
    static std::shared_ptr<SQLiteHandHistoryFileReads> open(const std::filesystem::path& accountDatabase);

    std::optional<HandHistoryFileRead> fetch(const std::string& path) const override;
    // In one read, a few hundred paths to a statement.
    std::vector<std::optional<HandHistoryFileRead>> fetchEach(const std::vector<std::string>& paths) const override;
    void record(const std::string& path, const HandHistoryFileRead& read) override;

private:
    explicit SQLiteHandHistoryFileReads(std::shared_ptr<DatabasePool> pool) : pool_(std::move(pool)) {}

    std::shared_ptr<DatabasePool> pool_;
};

} // namespace oxa
