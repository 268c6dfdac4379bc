#pragma once

#include "application/errorreporting/ErrorReporting.h"

#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

namespace oxa::bench {

// A captured error is printed: the run is then not what it claims to measure.
class PrintingErrorReporter final : public ErrorReporting {
public:
    void setUser(std::optional<std::string>) override {}
    void capture(const std::exception& error, const ErrorReportContext& context) override {
        fmt::print(stderr, "error in {}: {}\n", context.operation, error.what());
    }
};

} // namespace oxa::bench
