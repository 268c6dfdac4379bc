#include "infrastructure/database/AppDatabaseOpenError.h"

namespace oxa {

AppDatabaseOpenError::AppDatabaseOpenError(std::exception_ptr underlying)
    : UserFacingError("OXAPoker couldn't open local app data. Quit and reopen OXAPoker."),
      underlying_(std::move(underlying)) {}

std::string AppDatabaseOpenError::underlyingDescription() const {
    if (!underlying_) return {};
    try {
        std::rethrow_exception(underlying_);
    } catch (const UserFacingError& error) {
        return error.description();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace oxa
