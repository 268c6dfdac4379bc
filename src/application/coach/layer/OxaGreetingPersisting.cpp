/*
 * Gives the greeting markers the JSON form declared in the header.
 */
#include "application/coach/layer/OxaGreetingPersisting.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_CODERS(OxaGreetingMarkers, lastGreetingDay, lastActiveDay)

} // namespace oxa
