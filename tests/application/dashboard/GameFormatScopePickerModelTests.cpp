/*
 * Pins the exact JSON shape of the picker model: formats become lower-case words in list order,
 * and an empty list stays an empty array rather than a missing key.
 */
#include "application/dashboard/GameFormatScopePickerModel.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(GameFormatScopePickerModel, JsonFormIsWhatTheHeaderControlReads) {
    const GameFormatScopePickerModel model{{GameFormat::cash, GameFormat::tournament}, GameFormat::tournament};
    EXPECT_EQ(Json(model), Json::parse(R"({"availableGameFormats":["cash","tournament"],"selectedGameFormat":"tournament"})"));
    EXPECT_EQ(Json(GameFormatScopePickerModel{{}, GameFormat::cash}),
              Json::parse(R"({"availableGameFormats":[],"selectedGameFormat":"cash"})"));
}

} // namespace
} // namespace oxa
