/*
 * Answers profile report questions from memory and starts a background reading when the held one
 * is out of date. `report` compares scope and version with what is held and what is being read,
 * and `refresh` later swaps the new report in on the main thread.
 */
#include "app/commandcenter/StoredProfileReportCache.h"

#include "application/appmodel/DetachedTask.h"
#include "application/leakanalysis/BackgroundWork.h"
#include "support/Log.h"

#include <QPointer>

#include <utility>

namespace oxa {

namespace {

// Made outside any coroutine: this compiler destroys a capturing lambda made inside one twice.
// A report that cannot be read is none; why goes to the log.
QCoro::Task<std::optional<PlayerProfileReport>> readInBackground(StoredProfileReportCache::Load load,
                                                                 AnalysisScope scope) {
    return runInBackground([load = std::move(load), scope = std::move(scope)]() -> std::optional<PlayerProfileReport> {
        try {
            return load(scope);
        } catch (const std::exception& error) {
            log::category("AppCommands")->info("No profile report for the coach: {}", error.what());
            return std::nullopt;
        }
    });
}

} // namespace

StoredProfileReportCache::StoredProfileReportCache(Load load, StoredVersion storedVersion, QObject* parent)
    : QObject(parent), load_(std::move(load)), storedVersion_(std::move(storedVersion)) {}

std::optional<PlayerProfileReport> StoredProfileReportCache::report(const AnalysisScope& scope) {
    // Taken before the reading starts, so a change stored during the reading leaves the held
    // version behind and the next question reads again.
    const std::optional<DatabasePool::TableVersion> version = storedVersion_();
    const bool heldForScope = held_ && held_->readAt.scope == scope;
    const bool current = heldForScope && (!version || held_->readAt.version == version);
    // With version A held and B stored, the first question starts a reading and still returns A's
    // report; further questions at B start no second one.
    const bool underWay = inFlight_ && inFlight_->scope == scope && (!version || inFlight_->version == version);
    if (!current && !underWay) {
        inFlight_ = Reading{scope, version};
        startDetached(refresh(*inFlight_, ++generation_));
    }
    return heldForScope ? held_->report : std::nullopt;
}

QCoro::Task<void> StoredProfileReportCache::refresh(Reading reading, int64_t generation) {
    const QPointer<StoredProfileReportCache> self(this);
    auto loading = readInBackground(load_, reading.scope);
    std::optional<PlayerProfileReport> report = co_await std::move(loading);
    // A question for another scope or version may have started a newer reading, whose `inFlight_`
    // entry must stay.
    if (!self || generation != generation_) co_return;
    inFlight_.reset();
    held_ = Held{std::move(reading), std::move(report)};
    Q_EMIT changed();
}

} // namespace oxa
