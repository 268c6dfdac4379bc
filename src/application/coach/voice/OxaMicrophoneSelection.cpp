#include "application/coach/voice/OxaMicrophoneSelection.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_CODERS(OxaMicrophoneSelection, deviceUID)

} // namespace oxa
