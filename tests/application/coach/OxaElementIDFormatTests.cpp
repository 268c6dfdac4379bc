#include "application/coach/OxaElementIDFormat.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(OxaElementIDFormatTest, SanitizesOnePart) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"cash", "cash"},
        {"Tournament", "tournament"},
        {"vpip_too_high", "vpip_too_high"},
        {"3-bet Fold", "3_bet_fold"},
        {"..__x.y__..", "x.y"},
        {"", "item"},
        {"---", "item"},
        {"Café Noir", "caf__noir"}, {"Café", "caf"},
        {"A1B2-C3D4", "a1b2_c3d4"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(OxaElementIDFormat::sanitize(input), expected) << input;
}

} // namespace
} // namespace oxa
