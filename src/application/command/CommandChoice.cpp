/*
 * Supplies the JSON coders for CommandChoice from its two member names.
 */
#include "application/command/CommandChoice.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_CODERS(CommandChoice, id, label)

} // namespace oxa
