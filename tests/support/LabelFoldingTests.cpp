/*
 * Checks the label folding functions twice: against the general case mapping followed by trimming,
 * and against fixed results for text beyond ASCII.
 */
#include "support/LabelFolding.h"

#include "support/Text.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// The ASCII shortcut must give exactly what the full Unicode mapping gives.
TEST(LabelFolding, AgreesWithTheFullUnicodeMapping) {
    // The samples mix plain ASCII with spaces and letters outside it, including ones whose mapping
    // changes length, such as ß becoming SS.
    const char* samples[] = {"", " ", "\t", "  Post_Big_Blind\t", "Cut Off", "btn\n", "\n btn", "\u00A0co\u00A0",
                             "stra\u00DFe", "\u212Aing", "\u0130stanbul", "UTG+1", "all in ", "\u2660", "A\u3000"};
    for (const char* sample : samples) {
        EXPECT_EQ(text::uppercasedTrimmingSpacesTabs(sample), text::trimSpacesTabs(text::uppercased(sample))) << sample;
        EXPECT_EQ(text::lowercasedTrimmingSpacesTabs(sample), text::trimSpacesTabs(text::lowercased(sample))) << sample;
        EXPECT_EQ(text::lowercasedLabel(sample), text::lowercased(sample)) << sample;
    }
}

TEST(LabelFolding, MapsBeyondAscii) {
    EXPECT_EQ(text::lowercasedLabel("CHEC\u212A"), "check"); // Kelvin sign
    EXPECT_EQ(text::uppercasedTrimmingSpacesTabs("\u00A0stra\u00DFe "), "STRASSE");
    // Only spaces and tabs are trimmed, so the line break stays.
    EXPECT_EQ(text::lowercasedTrimmingSpacesTabs(" \tFOLD\n"), "fold\n");
}

} // namespace
} // namespace oxa
