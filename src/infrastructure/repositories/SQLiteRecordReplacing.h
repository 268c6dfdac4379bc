#pragma once

#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/records/RecordPersistence.h"

#include <string>

namespace oxa {

// The save with conflict resolution REPLACE that several repositories use: an UPDATE OR
// REPLACE of every column of the row with the record's key and, when no row has that key,
// an INSERT OR REPLACE of the record. SQL comes only from the record's constants.
template <class R>
void saveRecordReplacing(DatabaseConnection& connection, const R& record) {
    static const std::string sql = "UPDATE OR REPLACE " + record_sql::updateStatement<R>().substr(7);
    const DatabaseArguments values = record.databaseValues();
    DatabaseArguments arguments;
    arguments.reserve(values.size());
    for (size_t i = 0; i < R::databaseColumnNames.size(); ++i)
        if (!record_sql::isKeyColumn<R>(R::databaseColumnNames[i])) arguments.push_back(values[i]);
    for (const auto& key : R::databasePrimaryKey)
        for (size_t i = 0; i < R::databaseColumnNames.size(); ++i)
            if (R::databaseColumnNames[i] == key) arguments.push_back(values[i]);
    connection.execute(sql, arguments);
    if (connection.changes() == 0) insertRecord(connection, record, RecordConflictResolution::replace);
}

// Every column of the record, for SELECT lists.
template <class R>
const std::string& recordColumnList() {
    static const std::string list = record_sql::joined(R::databaseColumnNames, "", ", ");
    return list;
}

} // namespace oxa
