/*
 * Converts hand-built entries with contractValue() and compares each with the
 * OxaCommandAvailability expected of it. A table covers the reason and the choices, and a second
 * conversion covers how many choices get through.
 */
#include "app/commandcenter/AppSnapshotSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa {
namespace {

TEST(OxaCommandAvailabilityEntry, BecomesTheContractsBoundedAvailability) {
    // The second name is 90 characters long so that the first row shows it cut to 80, while the
    // short name beside it comes through whole.
    const std::vector<CommandChoice> accounts{{"ACC-1", "Hero (PokerStars)"}, {"ACC-2", std::string(90, 'n')}};
    const struct {
        const char* name;
        OxaCommandAvailabilityEntry entry;
        OxaCommandAvailability contract;
    } rows[] = {
        {"unavailable with choices: its reason and its choices",
         {"select_poker_account", false, "Wait for the current import to finish.", accounts},
         OxaCommandAvailability("select_poker_account", false, "Wait for the current import to finish.",
                                std::vector<OxaCommandChoice>{{"ACC-1", "Hero (PokerStars)"},
                                                              {"ACC-2", std::string(80, 'n')}})},
        {"an available command never carries a reason", {"sync_now", true, "stale reason", {}},
         OxaCommandAvailability("sync_now", true)},
        {"no choices: none at all, not an empty list", {"open_route", true, std::nullopt, {}},
         OxaCommandAvailability("open_route", true)},
        {"a reason past its bound", {"open_leak", false, std::string(150, 'r'), {}},
         OxaCommandAvailability("open_leak", false, std::string(120, 'r'))},
    };
    for (const auto& row : rows) EXPECT_EQ(row.entry.contractValue(), row.contract) << row.name;
    std::vector<CommandChoice> thirteen;
    // One choice more than the contract takes: thirteen go in and twelve are expected out.
    for (int i = 0; i < 13; ++i) thirteen.push_back({std::to_string(i), "Leak"});
    const auto many = OxaCommandAvailabilityEntry{"open_leak", true, std::nullopt, thirteen}.contractValue();
    // Has to hold before the next line, which dereferences the optional list.
    ASSERT_TRUE(many.choices());
    EXPECT_EQ(many.choices()->size(), 12u);
}

} // namespace
} // namespace oxa
