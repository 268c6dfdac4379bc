#include "domain/hand/HandAction.h"

#include "support/JsonFields.h"

namespace oxa {

// Unlike the live-table action, a stored amount must be a JSON number.
OXA_JSON_CODERS(HandAction, id, street, playerName, position, type, amount, isAllIn, isHero)

} // namespace oxa
