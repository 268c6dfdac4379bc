#include "application/coach/OxaQuickVoiceShortcut.h"
#include "infrastructure/coach/OxaGreetingPersisting.h"
#include "support/JsonFormFixtures.h"

namespace oxa {
namespace {

using json_forms::coded;

TEST(CoachJsonForms, WriteTheTextsTheyAlwaysWrote) {
    json_forms::expectForms("coach", {
                                         coded("OxaGreetingMarkers", OxaGreetingMarkers{"2024-03-04", "2024-03-05"}),
                                         coded("OxaGreetingMarkers empty", OxaGreetingMarkers{}),
                                         coded("OxaQuickVoiceShortcut",
                                               OxaQuickVoiceShortcut{true, true, false, true, false,
                                                                     OxaShortcutKey::f5}),
                                         coded("OxaQuickVoiceShortcut default", OxaQuickVoiceShortcut{}),
                                     });
}

} // namespace
} // namespace oxa
