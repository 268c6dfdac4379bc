#pragma once

#include <exception>

namespace oxa {

// Runs `use` with a captured failure as the std::exception it holds; a failure of any other
// type is left alone.
template <class Use>
void withException(const std::exception_ptr& failure, Use use) {
    if (!failure) return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        use(error);
    } catch (...) {
    }
}

} // namespace oxa
