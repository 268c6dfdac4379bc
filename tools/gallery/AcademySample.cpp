/*
 * Builds the Academy pages' data for the QML gallery by playing real lessons through the Academy
 * service up to fixed states. Each lesson sample gets a learner and a database of its own, so
 * answers given for one page cannot move another. The overview samples are snapshots taken from
 * the service, while the lesson samples stay live view models. Everything hangs on one owner
 * object under the engine: the view models as its children, the learners through its destroyed
 * signal.
 */
#include "AcademySample.h"

#include "app/academy/AcademyLessonViewModel.h"
#include "app/academy/AuthoredAcademy.h"
#include "app/academy/LearnTabViewModel.h"
#include "app/screenmodel/ScreenModelVariant.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QVariantMap>

#include <filesystem>
#include <functional>

using namespace oxa;

namespace {

// The folder is made before the Academy whose database it holds.
struct GalleryFolder {
    // Base classes are constructed in the order they are listed, so the path exists when
    // AuthoredAcademy's constructor is given it, and the folder goes after the Academy. A member
    // of GalleryAcademy would come too late for that.
    QTemporaryDir folder;
};

// One learner's Academy in a folder of its own, kept for the gallery's run.
struct GalleryAcademy : GalleryFolder, oxa::testing::AuthoredAcademy {
    GalleryAcademy()
        : AuthoredAcademy(OXA_AUTHORED_CURRICULUM_DIR, std::filesystem::path(folder.path().toStdString()) / "db.sqlite") {
    }

    void complete(const std::string& lessonID) const {
        oxa::testing::completeLesson(*service, service->retakeLesson(lessonID).session);
    }

    // The result is a copy by way of JSON: lessons the learner completes later do not change an
    // overview already taken.
    QVariant overview(const std::optional<std::string>& expanded) const {
        return variantFromJson(learnTabOverviewJson(service->overview(AcademyLessonAccess::standard), std::nullopt,
                                                    service->curriculum().ranks, expanded, std::nullopt,
                                                    std::nullopt));
    }
};

// A lesson of its own learner moved on to a step by `play`.
QObject* galleryLesson(QObject* owner, const std::string& lessonID,
                       const std::function<void(AcademyLessonController&)>& play) {
    // The learner has no QObject parent, so the owner's destroyed signal is what frees it.
    auto* academy = new GalleryAcademy;
    QObject::connect(owner, &QObject::destroyed, [academy] { delete academy; });
    const auto started = academy->service->retakeLesson(lessonID);
    auto* lesson = new AcademyLessonController(started.session, AcademyLessonEntryContext::learnPath, academy->service,
                                               nullptr, false, owner);
    // The play runs before the view model exists, so the view model is built on the state the page
    // is to show.
    play(*lesson);
    return new AcademyLessonViewModel(lesson, {}, std::nullopt, owner);
}

// Gives the right answer to each check on the way and stops with the target's own check
// unanswered. The target must lie ahead: an unknown or already passed id runs the lesson to its
// end, where isComplete stops the loop.
void advanceTo(AcademyLessonController& lesson, const std::string& stepID) {
    while (lesson.progress().currentStepID() != stepID && !lesson.progress().isComplete()) {
        if (const auto check = lesson.progress().currentCheck())
            lesson.submitAnswer(oxa::testing::rightAnswer(*check));
        lesson.advance();
    }
}

} // namespace

void installAcademySample(QQmlEngine& engine) {
    auto* owner = new QObject(&engine);
    QVariantMap samples;

    auto* learner = new GalleryAcademy;
    QObject::connect(owner, &QObject::destroyed, [learner] { delete learner; });
    samples.insert(QStringLiteral("newLearner"), learner->overview(std::string("table_basics")));
    samples.insert(QStringLiteral("lockedChapter"), learner->overview(std::string("facing_a_raise")));
    auto* finished = new GalleryAcademy;
    QObject::connect(owner, &QObject::destroyed, [finished] { delete finished; });
    // All lessons have to be done before the overview below is taken.
    for (const auto& lesson : finished->service->curriculum().lessons) finished->complete(lesson.id);
    samples.insert(QStringLiteral("pathComplete"), finished->overview(std::nullopt));

    const auto add = [&](const char* name, const std::string& lessonID,
                         const std::function<void(AcademyLessonController&)>& play) {
        samples.insert(QString::fromUtf8(name), QVariant::fromValue<QObject*>(galleryLesson(owner, lessonID, play)));
    };
    const std::string seats = "basics.seats_button_blinds";
    add("teach", seats, [](AcademyLessonController&) {});
    add("identify", seats, [](AcademyLessonController& lesson) {
        advanceTo(lesson, "find_bb");
        // The hint is open and no choice is made, so the check still waits for an answer.
        lesson.revealHint();
    });
    add("wrong", seats, [](AcademyLessonController& lesson) {
        advanceTo(lesson, "find_bb");
        // This is the same choice as in the next sample, so the two differ only in the hint.
        lesson.selectChoice("mia");
    });
    add("wrongAfterHint", seats, [](AcademyLessonController& lesson) {
        advanceTo(lesson, "find_bb");
        lesson.revealHint();
        lesson.selectChoice("mia");
    });
    add("sequence", seats, [](AcademyLessonController& lesson) {
        advanceTo(lesson, "preflop_order");
        lesson.selectChoice("utg");
        lesson.selectChoice("hj");
    });
    add("done", seats, [](AcademyLessonController& lesson) { advanceTo(lesson, "done"); });
    const std::string rankings = "basics.hand_rankings";
    add("singleChoice", rankings, [](AcademyLessonController& lesson) { advanceTo(lesson, "read_hand"); });
    add("multiple", rankings, [](AcademyLessonController& lesson) {
        advanceTo(lesson, "beats_flush");
        if (const auto check = lesson.progress().currentCheck()) lesson.selectChoice(check->responses.front().id);
    });
    add("decision", "opening.raise_or_fold", [](AcademyLessonController& lesson) { advanceTo(lesson, "open_ajs"); });
    add("decisionRight", "opening.raise_or_fold", [](AcademyLessonController& lesson) {
        advanceTo(lesson, "open_ajs");
        // Submitting does not move on; without a call to advance the lesson stays on this step
        // with its result.
        if (const auto check = lesson.progress().currentCheck()) lesson.submitAnswer(oxa::testing::rightAnswer(*check));
    });
    // Heads-up tables: a scenario seated at 1 and 2, and one seated at 1 and 3.
    add("headsUp", rankings, [](AcademyLessonController&) {});
    add("headsUpSeatThree", "basics.position", [](AcademyLessonController&) {});
    // This comes last because the map is handed over by value, and later inserts would not reach
    // QML.
    engine.rootContext()->setContextProperty(QStringLiteral("academySamples"), samples);
}
