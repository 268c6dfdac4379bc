/*
 * Encodes two coach value types through the shared JSON form fixtures, each once with chosen
 * values and once default-constructed, and hands the labelled results to a single check named
 * "coach".
 */
#include "application/coach/voice/OxaQuickVoiceShortcut.h"
#include "application/coach/layer/OxaGreetingPersisting.h"
#include "support/JsonFormFixtures.h"

namespace oxa {
namespace {


// The default-constructed cases show what is written for fields nobody has set, which the filled
// cases cannot.
TEST(CoachJsonForms, WriteTheTextsTheyAlwaysWrote) {
    json_forms::expectForms("coach", {
                                         json_forms::coded("OxaGreetingMarkers", OxaGreetingMarkers{"2024-03-04", "2024-03-05"}),
                                         json_forms::coded("OxaGreetingMarkers empty", OxaGreetingMarkers{}),
                                         json_forms::coded("OxaQuickVoiceShortcut",
                                               OxaQuickVoiceShortcut{true, true, false, true, false,
                                                                     OxaShortcutKey::f5}),
                                         json_forms::coded("OxaQuickVoiceShortcut default", OxaQuickVoiceShortcut{}),
                                     });
}

} // namespace
} // namespace oxa
