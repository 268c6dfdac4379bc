#include "application/settings/LocalDataDeletion.h"

#include "application/leakanalysis/BackgroundWork.h"
#include "support/Files.h"
#include "support/Log.h"

#include <exception>

namespace oxa {

AccountLocalDataDeletion::AccountLocalDataDeletion(std::filesystem::path accountFolder,
                                                   std::shared_ptr<LocalDataDeletionSession> session)
    : accountFolder_(std::move(accountFolder)), session_(std::move(session)) {}

void AccountLocalDataDeletion::removeAccountFolder(const std::filesystem::path& folder) {
    auto normal = folder.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path(); // "a/b/"
    if (normal.empty() || normal.is_relative() || normal == normal.root_path() || !normal.has_filename())
        throw FileError(std::make_error_code(std::errc::invalid_argument), folder, "Refused to delete");
    std::error_code error;
    std::filesystem::remove_all(normal, error);
    if (error) throw FileError(error, normal, "Could not delete");
    if (std::filesystem::exists(std::filesystem::symlink_status(normal)))
        throw FileError(std::make_error_code(std::errc::directory_not_empty), normal, "Could not delete");
}

QCoro::Task<void> AccountLocalDataDeletion::deleteLocalData() {
    if (*running_) co_return;
    // The flag and the session are held by the task itself, so they outlive this object.
    const auto running = running_;
    const auto session = session_;
    const auto folder = accountFolder_;
    *running = true;
    const auto logger = log::category("app.account");
    logger->info("local_data_deletion_started");

    session->closeAccountContext();
    std::exception_ptr failure;
    try {
        // The task is made before it is awaited: a temporary in the awaited expression would
        // live in the coroutine frame across the suspension, which g++ 12 destroys twice.
        auto removal = runInBackground([folder] {
            removeAccountFolder(folder);
            return true;
        });
        const bool removed = co_await std::move(removal);
        (void)removed;
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        auto signingOut = session->signOut();
        co_await std::move(signingOut);
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    *running = false;
    if (failure) {
        logger->error("account.delete_local_data failed");
        std::rethrow_exception(failure);
    }
    logger->info("local_data_deletion_completed");
}

} // namespace oxa
