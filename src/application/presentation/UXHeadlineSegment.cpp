/*
 * Writes a headline segment as JSON, encoding only, with the listed members as keys.
 */
#include "application/presentation/UXHeadlineSegment.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_ENCODER(UXHeadlineSegment, id, text, tone)

} // namespace oxa
