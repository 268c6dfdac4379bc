#include "app/design/ThemeColors.h"
#include "app/design/ThemeScales.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace oxa {
namespace {

// The theme singleton holds colours and both scales under one set of names, where a repeated
// name would silently replace an earlier value.
TEST(ThemeScales, NamesAreUniqueAcrossColoursAndScales) {
    std::set<std::string_view> names;
    for (const auto& [name, color] : themeColors()) EXPECT_TRUE(names.insert(name).second) << name;
    for (const auto& scale : {typeScale(), spacingScale(), iconScale(), radiusScale()})
        for (const auto& measure : scale) EXPECT_TRUE(names.insert(measure.name).second) << measure.name;
}

TEST(ThemeScales, EachScaleGrowsStrictly) {
    for (const auto& scale : {typeScale(), spacingScale(), iconScale(), radiusScale()}) {
        ASSERT_FALSE(scale.empty());
        for (std::size_t i = 1; i < scale.size(); ++i)
            EXPECT_LT(scale[i - 1].value, scale[i].value) << scale[i].name;
    }
}

} // namespace
} // namespace oxa
