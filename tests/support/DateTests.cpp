#include "support/Date.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(Date, ReferenceDateIsZero) {
    EXPECT_EQ(formatISO8601(Date{0}), "2001-01-01T00:00:00.000Z");
}

} // namespace
} // namespace oxa
