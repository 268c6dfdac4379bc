#pragma once

#include <QCoro/QCoroTask>

#include <filesystem>
#include <memory>

namespace oxa {

// Deletes the signed-in account's local data and signs out. The account context implements it;
// the Settings tab only awaits it. Throws when the data could not be removed.
class LocalDataDeleting {
public:
    virtual ~LocalDataDeleting() = default;
    virtual QCoro::Task<void> deleteLocalData() = 0;
};

// What the deletion needs of the session: the account's open files closed, so nothing writes
// into the folder again, and the player signed out.
class LocalDataDeletionSession {
public:
    virtual ~LocalDataDeletionSession() = default;
    // Releases the account context (database, settings, caches) of the signed-in account.
    virtual void closeAccountContext() = 0;
    virtual QCoro::Task<void> signOut() = 0;
};

// The deletion of one account folder: the context is closed, the folder is removed with
// everything in it on the worker pool and checked to be gone, and the player is signed out,
// also when the removal failed (the context is gone either way); the removal's error is then
// thrown. One deletion at a time: a second request while one runs does nothing.
class AccountLocalDataDeletion final : public LocalDataDeleting {
public:
    AccountLocalDataDeletion(std::filesystem::path accountFolder, std::shared_ptr<LocalDataDeletionSession> session);

    QCoro::Task<void> deleteLocalData() override;
    bool isRunning() const { return *running_; }

    // Removes the folder and everything in it; a missing folder is not an error. Refuses a
    // path that is empty, relative or a root, which no account folder is. Throws FileError.
    static void removeAccountFolder(const std::filesystem::path& folder);

private:
    std::filesystem::path accountFolder_;
    std::shared_ptr<LocalDataDeletionSession> session_;
    std::shared_ptr<bool> running_ = std::make_shared<bool>(false);
};

} // namespace oxa
