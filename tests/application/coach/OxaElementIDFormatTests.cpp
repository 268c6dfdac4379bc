#include "application/coach/contract/OxaElementIDFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace oxa {
namespace {

TEST(OxaElementIDFormatTest, SanitizesOnePart) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Open Raise!", "open_raise"},
        {"--", "item"},
        {"", "item"},
        {"BTN vs BB", "btn_vs_bb"},
        {"éclair", "clair"}, // the accented letter becomes "_", then is trimmed
        {"1B4E28BA-2FA1-11D2-883F-0016D3CCA427", "1b4e28ba_2fa1_11d2_883f_0016d3cca427"},
        {"a--b", "a__b"}, // runs are not collapsed
        {"x.y", "x.y"},
        {"cash", "cash"},
        {"Tournament", "tournament"},
        {"vpip_too_high", "vpip_too_high"},
        {"3-bet Fold", "3_bet_fold"},
        {"..__x.y__..", "x.y"},
        {"---", "item"},
        {"  ", "item"},
        {"._.", "item"},
        {"._Leak-1_.", "leak_1"},
        {"preflop.limping_preflop", "preflop.limping_preflop"},
        {"Café Noir", "caf__noir"},
        {"BB Défend", "bb_d_fend"}, // one "_" for the one scalar "é", whatever its bytes
        {"A1B2-C3D4", "a1b2_c3d4"},
        // Full Unicode lower-casing comes first: the Kelvin sign lowers to an ASCII "k", the
        // dotted capital I to "i" and a combining dot.
        {"\u212A2", "k2"},
        {"\u0130x", "i_x"},
        {"emoji\U0001F1FA\U0001F1F8", "emoji"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(OxaElementIDFormat::sanitize(input), expected) << input;
}

TEST(OxaElementIDFormatTest, ValidatesWholeIDs) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"dashboard.leak_row.a_1", true},
        {"a", true},
        {"settings.text_size.small", true},
        {"table.board_card.3", true},
        {"a.1", true},
        {"Dashboard.x", false},
        {"1abc", false},
        {"a..b", false},
        {"a.", false},
        {"", false},
        {".a", false},
        {"_a", false},
        {"a-b", false},
        {"a b", false},
        {"a.b\n", false},
        {"caf\u00e9", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(OxaElementIDFormat::isValid(text), valid) << text;
}

TEST(OxaElementIDFormatTest, JoinsAPrefixWithASanitisedPart) {
    EXPECT_EQ(OxaElementIDFormat::join("settings", "Clear Memory"), "settings.clear_memory");
    EXPECT_EQ(OxaElementIDFormat::join("play.persona", ""), "play.persona.item");
    EXPECT_EQ(OxaElementIDFormat::join("dashboard.leak_row", "preflop.vpip"), "dashboard.leak_row.preflop.vpip");
}

} // namespace
} // namespace oxa
