/*
 * Hands out one stderr logger per category, found again through spdlog's registry, and masks
 * values meant to stay out of the log.
 */
#include "support/Log.h"

#include <cstdlib>
#include <fmt/format.h>
#include <mutex>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace oxa::log {

std::shared_ptr<spdlog::logger> category(std::string_view name) {
    static std::mutex mutex;
    const std::string full = fmt::format("{}.{}", subsystem, name);
    // Held from lookup to registration: two threads asking for a new name would otherwise both
    // register it, and spdlog throws on a duplicate.
    std::lock_guard lock(mutex);
    if (auto existing = spdlog::get(full)) return existing;
    static auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto logger = std::make_shared<spdlog::logger>(full, sink);
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %^%l%$ [%n] %v");
    // spdlog reads an unrecognised level name as "off", which silences the logger.
    if (const char* level = std::getenv("OXAPOKER_LOG_LEVEL"))
        logger->set_level(spdlog::level::from_str(level));
    else
        logger->set_level(spdlog::level::info);
    spdlog::register_logger(logger);
    return logger;
}

std::string privateValue(std::string_view value) {
    // Read once, so later changes to the environment have no effect.
    static const bool revealed = [] {
        const char* flag = std::getenv("OXAPOKER_LOG_PRIVATE");
        return flag && std::string_view(flag) == "1";
    }();
    return revealed ? std::string(value) : std::string("<private>");
}

} // namespace oxa::log
