/*
 * Forwards each call to Uuid::random() and keeps no state itself.
 */
#include "support/RandomUuidPool.h"

namespace oxa {

Uuid pooledRandomUuid() { return Uuid::random(); }

} // namespace oxa
