#pragma once

#include <functional>
#include <string>
#include <vector>

namespace oxa {

class DatabaseConnection;

// One table of the account database: its name, the exact set of columns it must have (also
// the column list copied when tables are rebuilt) and the routine that creates it. The
// routine fails when the table exists or a table it references is missing.
struct TableContract {
    std::string name;
    std::vector<std::string> columns;
    std::function<void(DatabaseConnection&)> createTable;
};

// One index: created by its literal statement only when its table exists with every
// required column.
struct IndexContract {
    std::string name;
    std::string table;
    std::vector<std::string> requiredColumns;
    std::string createSQL;
};

// The single definition of the account database's tables and indices. Only schema
// preparation creates, alters or drops them.
namespace DatabaseSchema {

// The 18 tables, parents before the tables that reference them.
const std::vector<TableContract>& tableContracts();
// The 32 indices, in creation order.
const std::vector<IndexContract>& indexContracts();

} // namespace DatabaseSchema

} // namespace oxa
