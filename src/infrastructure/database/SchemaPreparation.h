#pragma once

namespace oxa {

class DatabaseConnection;

// The current schema version, kept in PRAGMA user_version.
inline constexpr int currentSchemaVersion = 2;

// Brings the account database on this connection to the current shape: an empty file gets
// the whole schema; an older one is upgraded, validated and given the version-2 data
// upgrade. Runs on the writer before the pool is shared, outside any transaction of the
// caller (it opens its own). Throws DatabaseError or DatabaseSchemaError.
void prepareSchema(DatabaseConnection& connection);

} // namespace oxa
