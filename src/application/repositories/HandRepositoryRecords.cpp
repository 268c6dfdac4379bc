/*
 * Derives a table row's id afresh on each call, storing nothing.
 */
#include "application/repositories/HandRepositoryRecords.h"

namespace oxa {

std::string TableInventoryRow::id() const {
    return site + "|" + std::string(rawValue(gameFormat)) + "|" + tableName + "|" + stakes;
}

} // namespace oxa
