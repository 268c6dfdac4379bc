/*
 * Lets tests observe an AcademyService from outside while it works on real storage. Writes pass
 * through CountingAcademyRepository into SQLite, usage events land in AcademyUsageLog, and
 * AcademyServiceFixture wires both into the service together with a clock that it moves itself.
 * Tests compare the counters and entries before and after a call to see what it stored or
 * recorded. RecordingLessonNarrator is not wired to the service; a test hands it to a narration
 * directly.
 */
#pragma once

// An Academy service over a real account database in a temporary folder and the small
// authored curriculum of the service tests.

#include "application/academy/AcademyCatalog.h"
#include "application/academy/AcademyService.h"
#include "application/coach/contract/OxaActivityNarrating.h"
#include "application/academy/AcademyServiceCurriculum.h"
#include "infrastructure/repositories/LeakTestFixtures.h"
#include "infrastructure/repositories/SQLiteAcademyProgressRepository.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace oxa::testing {

// The usage log as the service fills it, metadata included.
class AcademyUsageLog final : public UsageRecording {
public:
    struct Entry {
        UsageEventKind kind;
        std::string subject;
        std::map<std::string, std::string> metadata;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    void record(UsageEventKind kind, std::optional<std::string> subjectId,
                std::optional<std::map<std::string, std::string>> metadata) override {
        // A missing subject is stored as "" and missing metadata as an empty map, so an entry does
        // not tell absent from empty.
        entries.push_back({kind, subjectId.value_or(""), metadata.value_or(std::map<std::string, std::string>{})});
    }
    std::vector<Entry> entries;
};

// The real repository, counting the writes that reach it and the attempts visited for their
// concepts; a write can be made to fail.
class CountingAcademyRepository final : public AcademyProgressRepository {
public:
    explicit CountingAcademyRepository(DatabaseHandle handle) : stored(std::move(handle)) {}
    AcademyPersistedState fetchAcademyState() override { return stored.fetchAcademyState(); }
    std::vector<AcademyLessonProgress> fetchLessonProgress() override { return stored.fetchLessonProgress(); }
    std::vector<AcademyCheckAttempt> fetchCheckAttempts(const std::optional<std::string>& lessonID) override {
        return stored.fetchCheckAttempts(lessonID);
    }
    void visitAnsweredConcepts(const AnsweredConceptsVisit& visit) override {
        stored.visitAnsweredConcepts([&](const std::vector<std::string>& conceptIDs, bool isCorrect) {
            ++attemptsVisited;
            // The visitor's result is handed back unchanged, so its decision whether to go on
            // reaches the stored repository. The attempt on which it stops has already been
            // counted.
            return visit(conceptIDs, isCorrect);
        });
    }
    void saveLessonProgress(const AcademyLessonProgress& progress, const AcademyLessonProgress& expected) override {
        // Counted before the stored repository is called, so a write that it then refuses, for
        // example for a stale attempt, still raises the count.
        countWrite();
        stored.saveLessonProgress(progress, expected);
    }
    void recordCheckAttempt(const AcademyCheckAttempt& attempt, const AcademyLessonProgress& progress,
                            const AcademyLessonProgress& expected, bool completesLesson) override {
        // The attempt and the new progress travel in one call and count as one write.
        countWrite();
        stored.recordCheckAttempt(attempt, progress, expected, completesLesson);
    }
    void saveLessonState(const AcademyLessonProgress& progress) override {
        countWrite();
        stored.saveLessonState(progress);
    }

    int writes = 0;
    int attemptsVisited = 0;
    bool failsWrites = false;
    SQLiteAcademyProgressRepository stored;

private:
    void countWrite() {
        // Throws before the counter moves and before the database is reached, so a failed write
        // changes neither. The exception is deliberately not an Academy error type, which lets
        // tests tell it from a refusal by the service.
        if (failsWrites) throw std::runtime_error("disk I/O error");
        ++writes;
    }
};

// The coach as a lesson's narration sees it: every line and turn, with each turn sent once per
// key as the coach layer does.
class RecordingLessonNarrator final : public OxaActivityNarrating {
public:
    struct Turn {
        std::string kind; // "activity_intro", "check_feedback", "completion"
        std::optional<std::string> stepID;
        std::string attemptKey;
        std::optional<OxaJSONValue> payload;
    };
    void introduceActivity(OxaActivityKind, const std::string&, const std::optional<std::string>& stepID,
                           const std::string& attemptKey, const std::optional<OxaJSONValue>& payload) override {
        send("activity_intro", stepID, attemptKey, payload);
    }
    void giveCheckFeedback(OxaActivityKind, const std::string&, const std::optional<std::string>& stepID,
                           const std::string& attemptKey, const std::optional<OxaJSONValue>& payload,
                           const std::optional<OxaAuthoredLine>&) override {
        // The authored line is dropped here and in completeActivity, so a test sees the text of
        // such a turn only through its payload.
        send("check_feedback", stepID, attemptKey, payload);
    }
    void completeActivity(OxaActivityKind, const std::string&, const std::optional<std::string>& stepID,
                          const std::string& attemptKey, const std::optional<OxaJSONValue>& payload,
                          const std::optional<OxaAuthoredLine>&) override {
        send("completion", stepID, attemptKey, payload);
    }
    void narrate(const OxaAuthoredLine& line) override {
        // Only dedupeKey decides: a later line with the same key but another text is dropped, and
        // the first one stays.
        if (lineKeys_.insert(line.dedupeKey).second) lines.push_back(line);
    }
    // Ending an activity leaves the keys in place, so a turn or line already sent stays a repeat
    // afterwards.
    void endActivity(const std::string&, const std::optional<std::string>&) override {}

    std::vector<Turn> turns;
    std::vector<OxaAuthoredLine> lines;

private:
    void send(std::string kind, const std::optional<std::string>& stepID, const std::string& attemptKey,
              const std::optional<OxaJSONValue>& payload) {
        // Kind and step are part of the key, so an introduction and a feedback with the same
        // attemptKey are both kept. A missing step counts as "".
        if (!turnKeys_.insert(kind + ":" + stepID.value_or("") + ":" + attemptKey).second) return;
        turns.push_back({std::move(kind), stepID, attemptKey, payload});
    }
    std::set<std::string> turnKeys_;
    std::set<std::string> lineKeys_;
};

class AcademyServiceFixture {
public:
    explicit AcademyServiceFixture(const Json& structure = academyServiceStructure(), const Json& copy = academyServiceCopy())
        : repository(std::make_shared<CountingAcademyRepository>(database.handle())),
          usage(std::make_shared<AcademyUsageLog>()),
          service(make(structure, copy)) {}

    // Another service on the same database, as after a new curriculum was published.
    AcademyService make(const Json& structure, const Json& copy) {
        return AcademyService({academyServiceCurriculum(structure, copy), repository,
                               {{"leak.fold_to_steal", "decisions.fold"}, {"leak.limp", "decisions.open"}}, usage,
                               [this] { return clock = Date{clock.secondsSinceReferenceDate + 60}; },
                               [] { return Uuid::random(); }, [] { return Uuid::random(); }});
    }

    // Answers every check of the lesson correctly and passes every teaching step.
    AcademyLessonSession complete(AcademyLessonSession session) {
        // The qualification is needed because the member completeLesson hides the free function of
        // the same name.
        return testing::completeLesson(service, std::move(session));
    }
    AcademyLessonSession completeLesson(const std::string& lessonID) {
        // Starting by retake makes this work for lessons in a locked chapter and for ones already
        // completed, each time as a new attempt.
        return complete(service.retakeLesson(lessonID).session);
    }

    // Members are initialised in this order, and it matters: the repository takes the database
    // handle, and the service takes the repository and the usage log. Destruction runs backwards,
    // so the service goes first.
    PlantedDatabase database;
    Date clock = day(2026, 3, 1);
    std::shared_ptr<CountingAcademyRepository> repository;
    std::shared_ptr<AcademyUsageLog> usage;
    AcademyService service;
};

} // namespace oxa::testing
