#pragma once

// The Academy's screens over the small test curriculum, as "academyScript": `openTab(kind,
// chapterID)` makes the Learn tab's real view model over a fresh path ("new", or "complete"
// with every lesson done), the chapter `chapterID` open; `openLesson(lessonID)` makes a fresh
// attempt of a lesson as the lesson screen's view model. Every command either screen hands to
// the command centre is recorded in `commands` as "name {arguments}" (the arguments as
// canonical JSON, as the registry fixture writes a press), and a lesson's own commands are
// applied to the lesson as the command centre would.

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "app/academy/AcademyLessonController.h"
#include "app/academy/AcademyLessonViewModel.h"
#include "app/academy/LearnTabViewModel.h"
#include "app/commandcenter/AppActivities.h"
#include "application/academy/AcademyServiceCurriculum.h"
#include "application/coach/contract/OxaCanonicalJSON.h"
#include "application/command/AppCommand.h"
#include "application/command/PlainValue.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/repositories/SQLiteAcademyProgressRepository.h"
#endif

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

// A fresh service over the small test curriculum, its progress in a database of its own in a
// new temporary folder; the caller keeps both for as long as the service lives.
inline std::shared_ptr<const oxa::AcademyService> freshAcademyTestService(std::unique_ptr<QTemporaryDir>& folder,
                                                                         std::unique_ptr<oxa::AppDatabase>& database) {
    folder = std::make_unique<QTemporaryDir>();
    database = std::make_unique<oxa::AppDatabase>(
        oxa::AppDatabase::open(std::filesystem::path(folder->path().toStdString()) / "db.sqlite"));
    return std::make_shared<const oxa::AcademyService>(oxa::AcademyService::Collaborators{
        oxa::testing::academyServiceCurriculum(oxa::testing::academyServiceStructure(),
                                               oxa::testing::academyServiceCopy()),
        std::make_shared<oxa::SQLiteAcademyProgressRepository>(database->writer),
        {},
        nullptr,
        [] { return oxa::Date{800'000'000}; },
        [] { return oxa::Uuid::random(); },
        [] { return oxa::Uuid::random(); }});
}

class AcademyScript : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* tab READ tab NOTIFY opened)
    Q_PROPERTY(QObject* lesson READ lesson NOTIFY opened)
    Q_PROPERTY(QStringList commands MEMBER commands NOTIFY sent)

public:
    ~AcademyScript() override { close(); }

    QObject* tab() const { return tab_.get(); }
    QObject* lesson() const { return lessonViewModel_.get(); }

    Q_INVOKABLE void openTab(const QString& kind, const QString& chapterID) {
        close();
        service_ = freshService();
        if (kind == QStringLiteral("complete"))
            for (const char* lesson : {"basics.seats", "basics.board", "decisions.open", "decisions.fold"})
                oxa::testing::completeLesson(*service_, service_->retakeLesson(lesson).session);
        activities_ = std::make_unique<oxa::AppActivities>(oxa::SettingsTabServices{});
        if (!chapterID.isEmpty()) activities_->setExpandedChapterID(chapterID.toStdString());
        oxa::LearnTabDependencies dependencies;
        dependencies.activities = activities_.get();
        dependencies.academy = service_;
        dependencies.perform = [this](const oxa::AppCommand& command) { record(command); };
        tab_ = std::make_unique<oxa::LearnTabViewModel>(std::move(dependencies));
        commands.clear();
        Q_EMIT opened();
    }

    Q_INVOKABLE void openLesson(const QString& lessonID) {
        close();
        service_ = freshService();
        auto started = service_->retakeLesson(lessonID.toStdString());
        lesson_ = std::make_unique<oxa::AcademyLessonController>(
            started.session, oxa::AcademyLessonEntryContext::learnPath, service_, nullptr, false);
        lessonViewModel_ = std::make_unique<oxa::AcademyLessonViewModel>(
            lesson_.get(), [this](const oxa::AppCommand& command) { apply(command); });
        commands.clear();
        Q_EMIT opened();
    }

    QStringList commands;

Q_SIGNALS:
    void opened();
    void sent();

private:
    std::shared_ptr<const oxa::AcademyService> freshService() { return freshAcademyTestService(folder_, database_); }

    void record(const oxa::AppCommand& command) {
        const oxa::OxaJSONValue arguments = oxa::OxaJSONValue::fromEncodedJSON(oxa::toJson(command.argumentValues()));
        commands.append(QString::fromStdString(std::string(command.name()) + " " + oxa::OxaCanonicalJSON::string(arguments)));
        Q_EMIT sent();
    }

    void apply(const oxa::AppCommand& command) {
        using C = oxa::AppCommand;
        record(command);
        if (const auto* choice = command.as<C::SelectLessonChoice>())
            lesson_->selectChoice(choice->choiceID);
        else if (command.is<C::AdvanceLesson>())
            lesson_->advance();
        else if (command.is<C::SubmitLessonAnswer>())
            lesson_->submitAnswer(lesson_->selectedResponseIDs());
        else if (command.is<C::RevealLessonHint>())
            lesson_->revealHint();
    }

    void close() {
        tab_.reset();
        activities_.reset();
        lessonViewModel_.reset();
        lesson_.reset();
        service_.reset();
        database_.reset();
        folder_.reset();
    }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<oxa::AppDatabase> database_;
    std::shared_ptr<const oxa::AcademyService> service_;
    std::unique_ptr<oxa::AppActivities> activities_;
    std::unique_ptr<oxa::LearnTabViewModel> tab_;
    std::unique_ptr<oxa::AcademyLessonController> lesson_;
    std::unique_ptr<oxa::AcademyLessonViewModel> lessonViewModel_;
};
