/*
 * Writes the content of an unpopulated section as JSON, encoding only.
 */
#include "application/presentation/UXPresentationStateContent.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_ENCODER(UXPresentationStateContent, icon, title, message)

} // namespace oxa
