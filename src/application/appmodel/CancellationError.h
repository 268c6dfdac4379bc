#pragma once

#include <exception>

namespace oxa {

// A result that was dropped because newer work or a change of account overtook it. Callers
// swallow it without reporting: nothing failed.
class CancellationError final : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was cancelled."; }
};

} // namespace oxa
