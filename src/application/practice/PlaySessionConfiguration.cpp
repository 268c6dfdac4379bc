/*
 * Names a session after its focused leak, or its opponent without one.
 */
#include "application/practice/PlaySessionConfiguration.h"

namespace oxa {

std::string PlaySessionConfiguration::title() const {
    if (focus) return "Practice: " + focus->displayName;
    return std::string(oxa::title(persona));
}

} // namespace oxa
