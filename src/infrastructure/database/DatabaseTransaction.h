#pragma once

namespace oxa {

class DatabaseConnection;

// One transaction on a connection: begun by the constructor, committed by commit(), rolled
// back by rollback() or by the destructor when neither ran (an exception left the scope).
class DatabaseTransaction {
public:
    enum class Kind {
        deferred,  // a read snapshot; takes the write lock only when it first writes
        immediate, // takes the write lock at once (every write transaction)
    };

    explicit DatabaseTransaction(DatabaseConnection& connection, Kind kind = Kind::immediate);
    ~DatabaseTransaction();
    DatabaseTransaction(const DatabaseTransaction&) = delete;
    DatabaseTransaction& operator=(const DatabaseTransaction&) = delete;

    void commit();
    void rollback();
    bool isOpen() const { return open_; }

private:
    DatabaseConnection& connection_;
    bool open_ = false;
};

} // namespace oxa
