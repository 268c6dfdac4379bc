#pragma once

#include <exception>
#include <string>

namespace oxa {

// Base of every typed error the application shows to the player. The description is the
// finished English sentence; callers show it unchanged.
class UserFacingError : public std::exception {
public:
    explicit UserFacingError(std::string description) : description_(std::move(description)) {}

    const std::string& description() const noexcept { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    std::string description_;
};

} // namespace oxa
