// What the player waits for on the GUI thread in the Academy, with the curriculum the local
// service publishes (26 lessons) and an account whose learner has stored progress on every lesson
// and 5,000 answered checks: the Learn tab's overview read and made into its screen model, the
// learning summary the coach reads, a lesson opened (started, its controller made, its screen
// model built), and an answer stored and shown (graded, written, its screen model rebuilt, then
// the feedback left). The process's first overview is reported apart; peak resident memory too.
// The account folder is made under /tmp and deleted at the end.

#include "../common/PeakMemory.h"
#include "app/academy/AcademyLessonController.h"
#include "app/academy/AcademyLessonViewModel.h"
#include "app/academy/AuthoredAcademy.h"
#include "app/academy/LearnTabViewModel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace oxa {
namespace {

namespace fs = std::filesystem;

constexpr int benchCheckAttempts = 5000;

// The account: a database in a fresh folder, every lesson started (all but the last three
// completed) and 5,000 answers spread over them.
struct BenchAcademyAccount {
    fs::path folder;
    std::unique_ptr<testing::AuthoredAcademy> academy;
    std::shared_ptr<const AcademyService> service;
    int64_t lessons = 0;

    BenchAcademyAccount() {
        std::string pattern = "/tmp/oxa-bench-academy-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        folder = pattern;
        academy = std::make_unique<testing::AuthoredAcademy>(OXA_AUTHORED_CURRICULUM_DIR, folder / "db.sqlite");
        service = academy->service;
        const auto& all = service->curriculum().lessons;
        lessons = static_cast<int64_t>(all.size());
        int answers = 0;
        for (size_t index = 0; index < all.size(); ++index) {
            auto session = service->retakeLesson(all[index].id).session;
            const bool completes = index + 3 < all.size();
            // Wrong answers first, each a stored check attempt, until this lesson's share is in.
            const int share = benchCheckAttempts / static_cast<int>(all.size()) +
                              (index == 0 ? benchCheckAttempts % static_cast<int>(all.size()) : 0);
            for (int given = 0; session.progress.phase == AcademyLessonPhase::teach;) {
                const auto step = session.currentStep();
                if (!step->check) {
                    session = service->advance(session);
                    continue;
                }
                if (given < share) {
                    session = service->answerCheck({"bench-wrong"}, session, false).session;
                    ++given;
                    ++answers;
                    continue;
                }
                if (!completes) break;
                session = service->answerCheck(testing::rightAnswer(*step->check), session, false).session;
                ++answers;
            }
        }
        benchmark::DoNotOptimize(answers);
    }
    ~BenchAcademyAccount() {
        service.reset();
        academy.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

BenchAcademyAccount& benchAccount() {
    static BenchAcademyAccount account;
    return account;
}

void openLearnTab(benchmark::State& state) {
    const auto& account = benchAccount();
    for (auto _ : state) {
        const auto overview = account.service->overview(AcademyLessonAccess::standard);
        const Json screen = learnTabOverviewJson(overview, std::nullopt, account.service->curriculum().ranks,
                                                 std::nullopt, std::nullopt, std::nullopt);
        benchmark::DoNotOptimize(screen);
    }
    state.counters["lessons"] = static_cast<double>(account.lessons);
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytes();
}

void BM_FirstLearnTabOverview(benchmark::State& state) { openLearnTab(state); }
BENCHMARK(BM_FirstLearnTabOverview)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LearnTabOverview(benchmark::State& state) { openLearnTab(state); }
BENCHMARK(BM_LearnTabOverview)->Unit(benchmark::kMillisecond);

void BM_LearningSummary(benchmark::State& state) {
    const auto& account = benchAccount();
    for (auto _ : state) benchmark::DoNotOptimize(account.service->learningSummary());
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_LearningSummary)->Unit(benchmark::kMillisecond);

// The last lesson, still running: opened as the "Next up" row opens it.
void BM_LessonOpened(benchmark::State& state) {
    const auto& account = benchAccount();
    const std::string lessonID = account.service->curriculum().lessons.back().id;
    for (auto _ : state) {
        const auto started = account.service->startLesson(lessonID, AcademyLessonAccess::admin);
        AcademyLessonController lesson(started.session, AcademyLessonEntryContext::learnPath, account.service, nullptr,
                                       false);
        lesson.recordLessonOpened(started.isNewAttempt);
        benchmark::DoNotOptimize(academyLessonScreenJson(lesson, true));
    }
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_LessonOpened)->Unit(benchmark::kMillisecond);

// A wrong answer to the open check of the last lesson, stored and shown, then the feedback left.
void BM_AnswerStoredAndShown(benchmark::State& state) {
    const auto& account = benchAccount();
    const std::string lessonID = account.service->curriculum().lessons.back().id;
    const auto started = account.service->startLesson(lessonID, AcademyLessonAccess::admin);
    AcademyLessonController lesson(started.session, AcademyLessonEntryContext::learnPath, account.service, nullptr,
                                   false);
    while (!lesson.progress().currentCheck()) lesson.advance();
    for (auto _ : state) {
        const CommandResult result = lesson.submitAnswer({"bench-wrong"});
        benchmark::DoNotOptimize(academyLessonScreenJson(lesson, true));
        lesson.advance();
        if (!result.isSuccess()) state.SkipWithError(result.text().c_str());
    }
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytes();
}
BENCHMARK(BM_AnswerStoredAndShown)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace oxa

BENCHMARK_MAIN();
