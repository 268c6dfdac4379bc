#pragma once

#include <QCoro/QCoroTask>

namespace oxa {

// Deletes the signed-in account's local data and signs out. The account context implements it;
// the Settings tab only awaits it. Throws when the data could not be removed.
class LocalDataDeleting {
public:
    virtual ~LocalDataDeleting() = default;
    virtual QCoro::Task<void> deleteLocalData() = 0;
};

} // namespace oxa
