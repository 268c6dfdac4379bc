#include "infrastructure/crashreporting/FatalSignalReport.h"

#include "support/Files.h"
#include "support/Uuid.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <mutex>

namespace oxa::FatalSignalReport {

namespace {

constexpr std::array fatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t scopeCapacity = 64 * 1024;

// Everything the handler reads is set up beforehand and never freed.
std::atomic<int> reportFile{-1};
std::atomic<bool> armed{false};
std::atomic<bool> handling{false};
// Two buffers: the scope is rendered into the one the handler does not read, then published.
char scopes[2][scopeCapacity];
std::atomic<std::size_t> scopeLengths[2];
std::atomic<int> publishedScope{-1};
struct sigaction previousActions[NSIG];
alignas(16) char alternateStack[64 * 1024];

void writeAll(int file, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(file, bytes, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

// Decimal digits without the C library's locale-aware formatting.
std::size_t appendNumber(char* out, int64_t value) {
    char digits[24];
    std::size_t count = 0;
    const bool negative = value < 0;
    uint64_t magnitude = negative ? static_cast<uint64_t>(-(value + 1)) + 1 : static_cast<uint64_t>(value);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    std::size_t length = 0;
    if (negative) out[length++] = '-';
    while (count > 0) out[length++] = digits[--count];
    return length;
}

void handleFatalSignal(int signal, siginfo_t*, void*) {
    const int file = reportFile.load();
    if (!handling.exchange(true) && armed.load() && file >= 0) {
        char line[64];
        std::size_t length = 0;
        constexpr char prefix[] = "signal ";
        std::memcpy(line, prefix, sizeof prefix - 1);
        length += sizeof prefix - 1;
        length += appendNumber(line + length, signal);
        line[length++] = ' ';
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        length += appendNumber(line + length, now.tv_sec);
        line[length++] = '\n';
        writeAll(file, line, length);
        if (const int slot = publishedScope.load(); slot >= 0) writeAll(file, scopes[slot], scopeLengths[slot].load());
        writeAll(file, "\n", 1);
        ::fsync(file);
    }
    // The process ends as it would have without us.
    ::sigaction(signal, &previousActions[signal], nullptr);
    ::raise(signal);
}

std::once_flag handlersInstalled;

void installHandlers() {
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);
    for (const int signal : fatalSignals) {
        struct sigaction action {};
        action.sa_sigaction = &handleFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, &previousActions[signal]);
    }
}

} // namespace

void install(const std::filesystem::path& folder) {
    createDirectories(folder);
    const auto current = folder / std::string(currentFileName);
    std::error_code error;
    if (std::filesystem::file_size(current, error) > 0 && !error)
        std::filesystem::rename(current, folder / (std::string(currentFileName) + "-" + Uuid::random().string()), error);
    const int file = ::open(current.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) throw FileError(std::error_code(errno, std::generic_category()), current, "open");
    if (const int previous = reportFile.exchange(file); previous >= 0) ::close(previous);
    std::call_once(handlersInstalled, installHandlers);
}

void updateScope(std::string_view scopeJSON) {
    const int slot = publishedScope.load() == 0 ? 1 : 0;
    const std::size_t length = std::min(scopeJSON.size(), scopeCapacity);
    std::memcpy(scopes[slot], scopeJSON.data(), length);
    scopeLengths[slot].store(length);
    publishedScope.store(slot);
}

void setArmed(bool on) { armed.store(on); }

std::vector<std::filesystem::path> pendingReports(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> reports;
    std::error_code error;
    const std::string prefix = std::string(currentFileName) + "-";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && entry.path().filename().string().starts_with(prefix))
            reports.push_back(entry.path());
    std::sort(reports.begin(), reports.end(), [](const auto& a, const auto& b) {
        std::error_code ignored;
        return std::filesystem::last_write_time(a, ignored) < std::filesystem::last_write_time(b, ignored);
    });
    return reports;
}

std::optional<Pending> read(const std::filesystem::path& file) {
    const std::string text = readWholeFile(file);
    const auto lineEnd = text.find('\n');
    const std::string_view first = std::string_view(text).substr(0, lineEnd);
    constexpr std::string_view prefix = "signal ";
    if (!first.starts_with(prefix)) return std::nullopt;
    Pending pending;
    const char* cursor = first.data() + prefix.size();
    const char* end = first.data() + first.size();
    auto [afterSignal, signalError] = std::from_chars(cursor, end, pending.signal);
    if (signalError != std::errc() || afterSignal == end || *afterSignal != ' ') return std::nullopt;
    auto [afterTime, timeError] = std::from_chars(afterSignal + 1, end, pending.crashedAtUnixSeconds);
    if (timeError != std::errc() || afterTime != end) return std::nullopt;
    if (lineEnd != std::string::npos) {
        try {
            auto scopeText = text.substr(lineEnd + 1);
            while (!scopeText.empty() && scopeText.back() == '\n') scopeText.pop_back();
            if (!scopeText.empty()) pending.scope = json::parse(scopeText);
        } catch (const JsonDecodingError&) {
            // A scope cut at the buffer's end: the crash is still reported.
        }
    }
    return pending;
}

std::string signalName(int signal) {
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    }
    return fmt::format("SIG{}", signal);
}

std::string signalDescription(int signal) {
    switch (signal) {
    case SIGSEGV: return "Segmentation fault";
    case SIGBUS: return "Bus error";
    case SIGILL: return "Illegal instruction";
    case SIGFPE: return "Floating-point exception";
    case SIGABRT: return "Aborted";
    }
    return "Fatal signal";
}

} // namespace oxa::FatalSignalReport
