/*
 * Gives each live status its fixed string; the views point at literals and so stay valid.
 */
#include "application/coach/OxaLiveStatus.h"

namespace oxa {

std::string_view rawValue(OxaLiveStatus status) {
    switch (status) {
    case OxaLiveStatus::connecting: return "connecting";
    case OxaLiveStatus::listening: return "listening";
    case OxaLiveStatus::thinking: return "thinking";
    case OxaLiveStatus::speaking: return "speaking";
    case OxaLiveStatus::muted: return "muted";
    case OxaLiveStatus::closed: return "closed";
    }
    // A value outside the enumeration reads as closed.
    return "closed";
}

} // namespace oxa
