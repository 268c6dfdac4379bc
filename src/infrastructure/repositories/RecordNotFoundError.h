#pragma once

#include "infrastructure/database/DatabaseError.h"

#include <string>

namespace oxa {

// An update of every column of a row that is not stored: the table and the key it looked for.
class RecordNotFoundError : public DatabaseError {
public:
    RecordNotFoundError(std::string table, std::string key);

    const std::string& table() const { return table_; }
    const std::string& key() const { return key_; }

private:
    std::string table_;
    std::string key_;
};

} // namespace oxa
