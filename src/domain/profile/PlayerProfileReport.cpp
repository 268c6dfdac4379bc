/*
 * Defines the JSON conversions of a change line from its listed fields.
 */
#include "domain/profile/PlayerProfileReport.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_CODERS(PlayerProfileChange, id, title, detail, deltaText, tone)

} // namespace oxa
