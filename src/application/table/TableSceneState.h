#pragma once

#include "application/table/StableGameState.h"
#include "application/table/TableLayoutTemplates.h"
#include "domain/table/GameState.h"
#include "domain/table/Player.h"
#include "domain/table/ReplayTableState.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// What the pot on a table shows: the pot as reported, or only what has been gathered into
// the middle (without the bets still in front of the seats).
enum class TablePotDisplay { asReported, collectedOnly };
std::string_view rawValue(TablePotDisplay display);
std::optional<TablePotDisplay> tablePotDisplayFromRaw(std::string_view raw);

// What is happening at a table, as the scene builder takes it.
struct TableSceneState {
    struct Seat {
        Player player;
        bool isStale = false;
    };

    int64_t tableSize = 0;
    std::optional<int64_t> heroSeat;
    std::optional<int64_t> dealerSeat;
    std::optional<int64_t> reportedActiveSeat;
    bool isTournament = false;
    Street street = Street::preflop;
    double pot = 0;
    std::vector<Card> board;
    std::map<int64_t, Seat> seats;
    // The table's currency for every cash amount; none writes dollars.
    std::optional<std::string> currencyCode;

    // A reported seat that is seated, else the lowest seat whose player is active.
    std::optional<int64_t> activeSeat() const;
    std::vector<int64_t> seatNumbers() const;

    // A replay step's table: no reported active seat, no stale seat. A repeated seat keeps its
    // first player.
    static TableSceneState from(const ReplayTableState& state);
    static TableSceneState from(const GameState& state, int64_t tableSize);
};

// The scene state of what the table view draws: every tracked player under its own seat,
// stale when it was missed at least once.
TableSceneState tableSceneState(const StableGameState& state);

// How a screen wants its table shown.
struct TablePresentation {
    TableDensity density = TableDensity::spacious;
    std::optional<TableLayoutProfile> layoutProfile;
    TableSeatDetailLevel primarySeatDetail = TableSeatDetailLevel::full;
    TableSeatDetailLevel secondarySeatDetail = TableSeatDetailLevel::full;
    std::set<int64_t> emphasizedSeats;
    std::optional<PlayingCardSize> boardCardSize;
    TablePotDisplay potDisplay = TablePotDisplay::asReported;

    friend bool operator==(const TablePresentation&, const TablePresentation&) = default;
};

// The presentations the table screens use.
namespace TableStageEmphasis {
TablePresentation neutral();
TablePresentation replay(const TableSceneState& state);
TablePresentation drill(const TableSceneState& state);
TablePresentation lesson(std::set<int64_t> seats);
TablePresentation practice(int64_t seatA, int64_t seatB);
// The active seat and every seat with a bet above 0, known (even empty) hole cards or the
// active flag.
std::set<int64_t> stageSeats(const TableSceneState& state);
} // namespace TableStageEmphasis

} // namespace oxa
