#include "app/academy/LearnTabViewModel.h"

#include "app/academy/AcademyElementJson.h"
#include "app/appmodel/AppModel.h"
#include "app/commandcenter/AppActivities.h"
#include "app/commandcenter/AppCommandCenter.h"
#include "app/container/ServiceContainer.h"
#include "app/context/AccountCommandPerforming.h"
#include "app/context/AuthenticatedAppContext.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/academy/AcademyPresentations.h"
#include "application/academy/AcademyScreenCopy.h"
#include "application/session/SessionStore.h"

#include <fmt/format.h>

namespace oxa {

namespace {

std::string learnText(std::string_view text) { return std::string(text); }

Json learnHelpJson(const std::optional<HelpTooltipContent>& help) { return help ? Json(*help) : Json(nullptr); }

std::string_view lessonStateName(AcademyLessonListState state) {
    switch (state) {
    case AcademyLessonListState::done: return "done";
    case AcademyLessonListState::next: return "next";
    case AcademyLessonListState::available: return "available";
    case AcademyLessonListState::locked: return "locked";
    }
    return "locked";
}

Json learnRankStripJson(const AcademyOverview& overview, const std::vector<AcademyRankDefinition>& ranks,
                        const std::optional<HelpTooltipContent>& help) {
    const auto strip = AcademyRankStripPresentation::init(overview, ranks);
    Json json = strip;
    json["title"] = learnText(AcademyRankStripPresentation::title);
    json["accessibilityLabel"] = learnText(AcademyRankStripPresentation::accessibilityLabel);
    json["help"] = learnHelpJson(help);
    for (size_t i = 0; i < strip.ranks.size(); ++i) {
        const auto& id = strip.ranks[i].id;
        json["ranks"][i]["alignment"] = id == strip.ranks.front().id ? "leading"
                                        : id == strip.ranks.back().id ? "trailing"
                                                                      : "center";
    }
    return json;
}

Json learnContinueCardJson(const AcademyOverview& overview, const std::optional<HelpTooltipContent>& help) {
    const auto card = AcademyContinueCardPresentation::init(overview);
    Json json = card;
    json["icon"] = card.lessonID ? "bookmark" : "trophy";
    json["help"] = learnHelpJson(help);
    Json facts{{"completedLessons", overview.completedLessonCount}, {"rank", overview.currentRank.title}};
    json["action"] = nullptr;
    json["review"] = nullptr;
    json["practice"] = nullptr;
    if (const auto& lesson = overview.continueLesson; lesson && card.actionTitle) {
        facts["lessonID"] = lesson->id;
        facts["lessonTitle"] = lesson->title;
        facts["resuming"] = overview.continuationState != AcademyContinuationState::start;
        const AppCommand open{AppCommand::OpenLesson{lesson->id}};
        json["action"] = Json{{"title", *card.actionTitle},
                              {"lessonID", lesson->id},
                              {"element", academyElementJson(AcademyElementID::continueAction,
                                                             *card.actionTitle + ": " + lesson->title, "button", open)}};
    } else {
        json["review"] = Json{{"title", learnText(AcademyContinueCardPresentation::reviewTitle)}};
        json["practice"] =
            Json{{"title", learnText(AcademyContinueCardPresentation::practiceTitle)},
                 {"element", academyElementJson("dashboard.play.open",
                                                learnText(AcademyContinueCardPresentation::practiceTitle), "button",
                                                AppCommand{AppCommand::OpenRoute{AppTab::play}})}};
    }
    json["element"] = academyElementJson(AcademyElementID::continueCard, card.elementLabel, "card", std::nullopt, true,
                                         std::move(facts));
    return json;
}

Json learnLessonRowJson(const AcademyLessonSummary& lesson) {
    const std::string state(lessonStateName(lesson.state));
    Json json{{"id", lesson.id},
              {"title", lesson.title},
              {"state", state},
              {"minutesText", AcademyCountText::minutes(lesson.estimatedMinutes)},
              {"number", lesson.globalNumber}};
    switch (lesson.state) {
    case AcademyLessonListState::done:
        json["action"] = Json{{"title", learnText(AcademyScreenCopy::review)}, {"style", "ghost"}, {"icon", "rotate-ccw"}};
        break;
    case AcademyLessonListState::next:
        json["action"] = Json{{"title", learnText(AcademyScreenCopy::nextUp)}, {"style", "secondary"}, {"icon", ""}};
        break;
    case AcademyLessonListState::available:
        json["action"] = Json{{"title", learnText(AcademyScreenCopy::start)}, {"style", "ghost"}, {"icon", ""}};
        break;
    case AcademyLessonListState::locked: json["action"] = nullptr; break;
    }
    json["lockedLabel"] = learnText(AcademyScreenCopy::locked);
    json["element"] = academyElementJson(AcademyElementID::lesson(lesson.id), lesson.title, "button",
                                         AppCommand{AppCommand::OpenLesson{lesson.id}},
                                         lesson.state != AcademyLessonListState::locked,
                                         Json{{"lessonID", lesson.id},
                                              {"title", lesson.title},
                                              {"state", state},
                                              {"estimatedMinutes", lesson.estimatedMinutes}});
    return json;
}

Json learnChapterJson(const AcademyChapterSummary& chapter, bool isExpanded) {
    Json lessons = Json::array();
    for (const auto& lesson : chapter.lessons) lessons.push_back(learnLessonRowJson(lesson));
    return Json{{"id", chapter.id},
                {"heading", AcademyChapterText::heading(chapter)},
                {"promise", chapter.promise},
                {"lockedReason", chapter.lockedReason ? Json(*chapter.lockedReason) : Json(nullptr)},
                {"lockedLabel", learnText(AcademyScreenCopy::locked)},
                {"progressText", AcademyChapterText::progressText(chapter)},
                {"isComplete", AcademyChapterText::isComplete(chapter)},
                {"progress", chapter.completionFraction()},
                {"isUnlocked", chapter.isUnlocked},
                {"isExpanded", isExpanded},
                {"lessons", std::move(lessons)},
                {"element", academyElementJson(AcademyElementID::chapter(chapter.id),
                                               fmt::format("Chapter {}: {}", chapter.order, chapter.title),
                                               "card", AppCommand{AppCommand::ExpandChapter{chapter.id}}, true,
                                               Json{{"chapterID", chapter.id},
                                                    {"title", chapter.title},
                                                    {"lessons", chapter.lessonCount},
                                                    {"completed", chapter.completedCount},
                                                    {"unlocked", chapter.isUnlocked},
                                                    {"expanded", isExpanded}})}};
}

} // namespace

Json learnTabOverviewJson(const std::optional<AcademyOverview>& overview,
                          const std::optional<AcademyErrorPresentation>& error,
                          const std::vector<AcademyRankDefinition>& ranks,
                          const std::optional<std::string>& expandedChapterID,
                          const std::optional<HelpTooltipContent>& progressHelp,
                          const std::optional<HelpTooltipContent>& overviewHelp) {
    const auto state = AcademyOverviewPresentation::state(overview, error);
    Json json = Json::object();
    json["title"] = learnText(AcademyOverviewPresentation::title);
    json["subtitle"] = learnText(AcademyOverviewPresentation::subtitle);
    json["kind"] = std::string(name(state.kind()));
    json["content"] = state.content() ? Json(*state.content()) : Json(nullptr);
    json["retryTitle"] = error && error->retryTitle ? Json(*error->retryTitle) : Json(nullptr);
    json["chaptersHeading"] = learnText(AcademyScreenCopy::chaptersHeading);
    json["rankStrip"] = nullptr;
    json["continueCard"] = nullptr;
    json["chapters"] = Json::array();
    if (const AcademyOverview* shown = state.value()) {
        json["rankStrip"] = learnRankStripJson(*shown, ranks, progressHelp);
        json["continueCard"] = learnContinueCardJson(*shown, overviewHelp);
        for (const auto& chapter : shown->chapters)
            json["chapters"].push_back(learnChapterJson(chapter, expandedChapterID == chapter.id));
    }
    return json;
}

LearnTabDependencies learnTabDependencies(const AuthenticatedAppContext& context) {
    LearnTabDependencies dependencies;
    dependencies.appModel = context.appModel.get();
    dependencies.activities = context.activities.get();
    if (const std::shared_ptr<ServiceContainer> services = context.services) {
        dependencies.academy = services->academyService;
        dependencies.progressHelp = services->helpCatalog.tooltip(HelpTopicID("academy-progress"));
        dependencies.overviewHelp = services->helpCatalog.tooltip(HelpTopicID("academy-overview"));
    }
    if (const std::shared_ptr<AccountCommandPerforming> commands = context.commands)
        dependencies.perform = [commands](const AppCommand& command) { commands->perform(command); };
    if (const std::shared_ptr<AppCommandCenter> center = context.commandCenter) {
        const std::weak_ptr<AppCommandCenter> weakCenter = center;
        dependencies.reviewLesson = [weakCenter](const std::string& lessonID) {
            const auto center = weakCenter.lock();
            return center ? center->reviewLesson(lessonID) : CommandResult::failed("");
        };
    }
    return dependencies;
}

LearnTabViewModel::LearnTabViewModel(LearnTabDependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies)) {
    if (!dependencies_.perform) dependencies_.perform = [](const AppCommand&) {};
    if (AppModel* model = dependencies_.appModel)
        connect(&model->routeStore(), &AppRouteStore::changed, this, &LearnTabViewModel::routeChanged);
    if (AppActivities* activities = dependencies_.activities) {
        connect(activities, &AppActivities::changed, this, &LearnTabViewModel::updateLesson);
        connect(activities, &AppActivities::changed, this, &LearnTabViewModel::publish);
    }
    if (AppModel* model = dependencies_.appModel) lastDetail_ = model->routeStore().route().detail;
    updateLesson();
    publish();
}

void LearnTabViewModel::appear() { loadOverview(); }

void LearnTabViewModel::loadOverview() {
    if (!dependencies_.academy) {
        error_ = AcademyErrorPresentation::init(AcademyServiceError::lessonNotFound("academy"));
        publish();
        return;
    }
    const AppModel* model = dependencies_.appModel;
    const SessionStore* session = model ? model->sessionStore() : nullptr;
    const AcademyLessonAccess access =
        session && session->isAdmin() ? AcademyLessonAccess::admin : AcademyLessonAccess::standard;
    try {
        loaded_ = dependencies_.academy->overview(access);
        error_.reset();
        if (AppActivities* activities = dependencies_.activities; activities && !activities->expandedChapterID())
            activities->setExpandedChapterID(AcademyOverviewPresentation::initialExpandedChapterID(*loaded_));
    } catch (const std::exception& error) {
        error_ = AcademyErrorPresentation::init(error);
    }
    publish();
}

void LearnTabViewModel::publish() {
    const std::optional<std::string> expanded =
        dependencies_.activities ? dependencies_.activities->expandedChapterID() : std::nullopt;
    const std::vector<AcademyRankDefinition> ranks =
        dependencies_.academy ? dependencies_.academy->curriculum().ranks : std::vector<AcademyRankDefinition>{};
    Json json = learnTabOverviewJson(loaded_, error_, ranks, expanded, dependencies_.progressHelp,
                                     dependencies_.overviewHelp);
    if (json == overviewJson_) return;
    overview_ = variantFromJson(json);
    overviewJson_ = std::move(json);
    Q_EMIT overviewChanged();
}

void LearnTabViewModel::routeChanged() {
    AppModel* model = dependencies_.appModel;
    if (!model) return;
    const AppRoute::Detail& detail = model->routeStore().route().detail;
    updateLesson();
    if (lastDetail_ && *lastDetail_ == detail) return;
    lastDetail_ = detail;
    if (model->routeStore().route().tab == AppTab::academy) loadOverview();
}

void LearnTabViewModel::updateLesson() {
    AppModel* model = dependencies_.appModel;
    AcademyLessonController* open = nullptr;
    if (model && dependencies_.activities && model->routeStore().route().tab == AppTab::academy &&
        model->routeStore().route().detail.as<AppRoute::Detail::Lesson>())
        open = dependencies_.activities->lesson();
    if (open == (lesson_ ? lesson_->lesson() : nullptr)) return;
    if (lesson_) lesson_->deleteLater();
    lesson_ = open ? new AcademyLessonViewModel(open, dependencies_.perform, this) : nullptr;
    Q_EMIT lessonChanged();
}

void LearnTabViewModel::toggleChapter(const QString& chapterID) {
    AppActivities* activities = dependencies_.activities;
    if (activities && activities->expandedChapterID() == chapterID.toStdString()) {
        activities->setExpandedChapterID(std::nullopt);
        return;
    }
    dependencies_.perform(AppCommand{AppCommand::ExpandChapter{chapterID.toStdString()}});
}

void LearnTabViewModel::startLesson(const QString& lessonID) {
    dependencies_.perform(AppCommand{AppCommand::OpenLesson{lessonID.toStdString()}});
}

void LearnTabViewModel::reviewLesson(const QString& lessonID) {
    if (!dependencies_.reviewLesson) return;
    const CommandResult result = dependencies_.reviewLesson(lessonID.toStdString());
    if (result.isSuccess()) return;
    error_ = AcademyErrorPresentation{learnText(AcademyScreenCopy::lessonUnavailableTitle), result.text(), std::nullopt};
    publish();
}

void LearnTabViewModel::reviewLessons() {
    if (!loaded_ || loaded_->chapters.empty()) return;
    dependencies_.perform(AppCommand{AppCommand::ExpandChapter{loaded_->chapters.front().id}});
}

void LearnTabViewModel::practice() { dependencies_.perform(AppCommand{AppCommand::OpenRoute{AppTab::play}}); }

} // namespace oxa
