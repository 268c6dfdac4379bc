#pragma once

#include "application/copy/AppVersionHeader.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "infrastructure/database/DatabasePool.h"
#include "infrastructure/derived/SQLiteHandFactsStore.h"

#include <memory>

namespace oxa {

// The derived facts of an account's hands beside its database, worked out under the
// catalogue's rulebook; the results kept with them stand for that catalogue (its definitions
// with the account's overrides), the shipped strategy packs and the application's build, whose
// grading an update may change (the drill verdicts and drillable counts among them). None, with
// a log line, when no derived-data file can be used: the services then read the hands
// themselves. `blockSize` is the number of consecutive hands detection counts and keeps
// together; `deriveBatchSize` the number of stored hands worked out and written together;
// `applicationBuild` names the build ("0.1.0 (318)").
std::shared_ptr<SQLiteHandFactsStore> makeHandFactsStore(
    DatabaseHandle account, const LeakSpecRegistry& specRegistry,
    size_t blockSize = SQLiteHandFactsStore::defaultBlockSize,
    size_t deriveBatchSize = SQLiteHandFactsStore::defaultDeriveBatchSize,
    const std::string& applicationBuild = appVersionText());

} // namespace oxa
