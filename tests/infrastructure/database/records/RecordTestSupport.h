/*
 * Gives tests a database and a log sink that last only as long as the object owning them.
 * TemporaryDatabase makes a folder, opens the database in it and passes closures to the writer
 * pool; its destructor releases the pool and deletes the folder. CapturedDiagnostics adds its sink
 * to the hand record logger and takes it out again, keeping the error messages logged in between.
 */
#pragma once

// Shared by the row-record tests: a real account database in a temporary folder, and a
// capture of the persistence diagnostics log.

#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/PersistenceDiagnostics.h"

#include <gtest/gtest.h>

#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace oxa::testing {

class TemporaryDatabase {
public:
    TemporaryDatabase() {
        // mkdtemp writes the chosen name over the X characters, so the pattern is a writable array
        // and is copied to folder_ afterwards.
        char pattern[] = "/tmp/oxa-records-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        database_ = AppDatabase::open(folder_ / "db.sqlite");
    }
    ~TemporaryDatabase() {
        // Lets go of the pool before its files are removed.
        database_.writer.reset();
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TemporaryDatabase(const TemporaryDatabase&) = delete;
    TemporaryDatabase& operator=(const TemporaryDatabase&) = delete;

    DatabasePool& pool() { return *database_.writer; }

    template <typename Closure>
    auto write(Closure&& closure) {
        return database_.writer->write(std::forward<Closure>(closure));
    }
    template <typename Closure>
    auto read(Closure&& closure) {
        return database_.writer->read(std::forward<Closure>(closure));
    }
    // Foreign keys off for the closure, to plant rows that only a damaged file holds.
    template <typename Closure>
    void writeUnchecked(Closure&& closure) {
        // SQLite ignores a change of foreign_keys inside a transaction, so this cannot go through
        // write().
        database_.writer->writeWithoutTransaction([&](DatabaseConnection& connection) {
            connection.execute("PRAGMA foreign_keys = OFF");
            try {
                closure(connection);
            } catch (...) {
                // The connection outlives this call, so enforcement is restored on failure too.
                connection.execute("PRAGMA foreign_keys = ON");
                throw;
            }
            connection.execute("PRAGMA foreign_keys = ON");
        });
    }

private:
    std::filesystem::path folder_;
    AppDatabase database_;
};

// Collects the messages the hand record's log receives while it lives.
class CapturedDiagnostics {
public:
    CapturedDiagnostics() : sink_(std::make_shared<Sink>()) {
        PersistenceDiagnostics::handRecord().logger->sinks().push_back(sink_);
    }
    ~CapturedDiagnostics() {
        auto& sinks = PersistenceDiagnostics::handRecord().logger->sinks();
        // Matches by pointer, so the logger's other sinks stay.
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }
    CapturedDiagnostics(const CapturedDiagnostics&) = delete;
    CapturedDiagnostics& operator=(const CapturedDiagnostics&) = delete;

    const std::vector<std::string>& errors() const { return sink_->errors; }

private:
    struct Sink : spdlog::sinks::base_sink<std::mutex> {
        std::vector<std::string> errors;

    protected:
        void sink_it_(const spdlog::details::log_msg& message) override {
            // The payload is a view that is valid only during the call, so its text is copied.
            if (message.level == spdlog::level::err) errors.emplace_back(message.payload.begin(), message.payload.end());
        }
        void flush_() override {}
    };

    std::shared_ptr<Sink> sink_;
};

} // namespace oxa::testing
