#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <spdlog/logger.h>

namespace oxa::log {

// The subsystem every logger names, like a bundle identifier.
inline constexpr const char* subsystem = "com.oxapoker.app";

// The process-wide logger of one component category ("HandRecord", "APIClient", ...).
// Created once per category and shared; safe from any thread.
std::shared_ptr<spdlog::logger> category(std::string_view name);

// A value that must not reach the log in the clear (names, paths, ids of the player):
// "<private>" unless OXAPOKER_LOG_PRIVATE=1 is set for local debugging.
std::string privateValue(std::string_view value);

} // namespace oxa::log
