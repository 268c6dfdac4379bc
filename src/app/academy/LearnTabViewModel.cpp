/*
 * Turns the academy overview, the open lesson and the current route into what QML reads on the
 * Learn tab, and sends the user's choices back as app commands. Loading fills loaded_ or error_;
 * publish encodes both, with the expanded chapter, into one JSON tree and signals when that tree
 * differs from the last one. The expanded chapter and the open lesson live in AppActivities, so
 * its changed signal leads to a new publish and a new look at the lesson, while route changes
 * update the lesson and may reload the overview. The free functions build the tree from the top
 * down and hold no state of their own.
 */
#include "app/academy/LearnTabViewModel.h"

#include "application/coach/contract/OxaElementJson.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "app/appmodel/AppModel.h"
#include "app/commandcenter/AppActivities.h"
#include "app/commandcenter/AppCommandCenter.h"
#include "app/container/ServiceContainer.h"
#include "app/context/AccountCommandPerforming.h"
#include "app/context/AuthenticatedAppContext.h"
#include "app/screenmodel/ScreenModelFields.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/academy/AcademyPresentations.h"
#include "application/academy/AcademyScreenCopy.h"
#include "application/session/SessionStore.h"

#include <fmt/format.h>

namespace oxa {

namespace {

// The copy constants are handed over as string views, which do not convert to std::string
// implicitly; this makes the owned copy the JSON structs need.
std::string learnText(std::string_view text) { return std::string(text); }

// These names go into the JSON both as the row's state and in the element's facts, so renaming one
// changes what readers of either compare against.
std::string_view lessonStateName(AcademyLessonListState state) {
    switch (state) {
    case AcademyLessonListState::done: return "done";
    case AcademyLessonListState::next: return "next";
    case AcademyLessonListState::available: return "available";
    case AcademyLessonListState::locked: return "locked";
    }
    // The switch has no default, which lets a compiler warn when a state is added. A value outside
    // the enumerators is then reported as locked, in line with learnRowAction, which offers no
    // action for it.
    return "locked";
}

// The overview as QML reads it; a key the screen reads whether or not it has a value is null
// when it has none.
struct LearnRank {
    AcademyRankStripPresentation::Rank rank;
    std::string alignment;
};
OXA_SCREEN_MODEL_EXTENDING(LearnRank, rank, alignment)

// The rank strip's presentation with the words around it and each rank's alignment under the
// strip (the first leads, the last trails).
struct LearnRankStrip {
    AcademyRankStripPresentation strip;
    std::string title;
    std::string accessibilityLabel;
    Nullable<HelpTooltipContent> help;
    // One entry for each of the strip's own ranks, in the same order, with the alignment added.
    std::vector<LearnRank> ranks;
};
OXA_SCREEN_MODEL_EXTENDING(LearnRankStrip, strip, title, accessibilityLabel, help, ranks)

struct LearnTitle {
    std::string title;
};
OXA_JSON_ENCODER(LearnTitle, title)

struct LearnContinueAction {
    std::string title;
    std::string lessonID;
    Json element;
};
OXA_JSON_ENCODER(LearnContinueAction, title, lessonID, element)

struct LearnPractice {
    std::string title;
    Json element;
};
OXA_JSON_ENCODER(LearnPractice, title, element)

struct LearnContinueFacts {
    int64_t completedLessons = 0;
    std::string rank;
    // These three are set together when the card offers a lesson and stay empty together when it
    // does not. They are std::optional, unlike the Nullable fields the screen reads whether or not
    // they hold a value.
    std::optional<std::string> lessonID;
    std::optional<std::string> lessonTitle;
    std::optional<bool> resuming;
};
OXA_JSON_ENCODER(LearnContinueFacts, completedLessons, rank, lessonID, lessonTitle, resuming)

// The Continue card's presentation with its icon, help and the one way on it offers: the next
// lesson, or a review of the path and practice once every lesson is done.
struct LearnContinueCard {
    AcademyContinueCardPresentation card;
    std::string icon;
    Nullable<HelpTooltipContent> help;
    // Either this is set, or review and practice both are; learnContinueCard fills one side and
    // leaves the other null.
    Nullable<LearnContinueAction> action;
    Nullable<LearnTitle> review;
    Nullable<LearnPractice> practice;
    Json element;
};
OXA_SCREEN_MODEL_EXTENDING(LearnContinueCard, card, icon, help, action, review, practice, element)

struct LearnRowAction {
    std::string title;
    std::string style;
    std::string icon;
};
OXA_JSON_ENCODER(LearnRowAction, title, style, icon)

struct LearnLessonFacts {
    std::string lessonID;
    std::string title;
    std::string state;
    int64_t estimatedMinutes = 0;
};
OXA_JSON_ENCODER(LearnLessonFacts, lessonID, title, state, estimatedMinutes)

struct LearnLessonRow {
    std::string id;
    std::string title;
    std::string state;
    std::string minutesText;
    int64_t number = 0;
    Nullable<LearnRowAction> action; // null for a locked lesson
    // Filled for every row whatever its state, so the screen decides by state or by the null
    // action whether to show it.
    std::string lockedLabel;
    Json element;
};
OXA_JSON_ENCODER(LearnLessonRow, id, title, state, minutesText, number, action, lockedLabel, element)

struct LearnChapterFacts {
    std::string chapterID;
    std::string title;
    int64_t lessons = 0;
    int64_t completed = 0;
    bool unlocked = false;
    bool expanded = false;
};
OXA_JSON_ENCODER(LearnChapterFacts, chapterID, title, lessons, completed, unlocked, expanded)

struct LearnChapter {
    std::string id;
    std::string heading;
    std::string promise;
    Nullable<std::string> lockedReason;
    std::string lockedLabel;
    std::string progressText;
    bool isComplete = false;
    double progress = 0;
    bool isUnlocked = false;
    bool isExpanded = false;
    std::vector<LearnLessonRow> lessons;
    // Carries the command that expands this chapter and the facts about it; each lesson row has an
    // element of its own.
    Json element;
};
OXA_JSON_ENCODER(LearnChapter, id, heading, promise, lockedReason, lockedLabel, progressText, isComplete, progress,
                 isUnlocked, isExpanded, lessons, element)

struct LearnOverview {
    std::string title;
    std::string subtitle;
    std::string kind;
    // Comes from the presentation state, as kind does, so the two describe the same outcome. The
    // strip, the card and the chapters are filled only when that state has a value.
    Nullable<UXPresentationStateContent> content;
    Nullable<std::string> retryTitle;
    std::string chaptersHeading;
    Nullable<LearnRankStrip> rankStrip;
    Nullable<LearnContinueCard> continueCard;
    std::vector<LearnChapter> chapters;
};
OXA_JSON_ENCODER(LearnOverview, title, subtitle, kind, content, retryTitle, chaptersHeading, rankStrip, continueCard,
                 chapters)

LearnRankStrip learnRankStrip(const AcademyOverview& overview, const std::vector<AcademyRankDefinition>& ranks,
                              const std::optional<HelpTooltipContent>& help) {
    // The last member starts empty because its entries are derived from strip.strip.ranks, which
    // exists only once this initialiser has run.
    LearnRankStrip strip{AcademyRankStripPresentation::init(overview, ranks),
                         learnText(AcademyRankStripPresentation::title),
                         learnText(AcademyRankStripPresentation::accessibilityLabel), help, {}};
    // Reads the inner list and appends to the outer one, so the loop does not disturb what it
    // walks over. Ranks a, b, c become leading, center, trailing. The first test wins, so a single
    // rank is leading; with no ranks the body never runs and front() and back() are not called on
    // an empty list.
    for (const auto& rank : strip.strip.ranks)
        strip.ranks.push_back(LearnRank{rank, rank.id == strip.strip.ranks.front().id  ? "leading"
                                              : rank.id == strip.strip.ranks.back().id ? "trailing"
                                                                                       : "center"});
    return strip;
}

// Builds the card's own fields first, then the one way on, then the element, whose facts depend on
// the branch taken in between.
LearnContinueCard learnContinueCard(const AcademyOverview& overview, const std::optional<HelpTooltipContent>& help) {
    LearnContinueCard json;
    json.card = AcademyContinueCardPresentation::init(overview);
    const AcademyContinueCardPresentation& card = json.card;
    json.icon = card.lessonID ? "bookmark" : "trophy";
    json.help = help;
    LearnContinueFacts facts;
    facts.completedLessons = overview.completedLessonCount;
    facts.rank = overview.currentRank.title;
    // Both are needed: the lesson gives the id and the title, the presentation gives the wording
    // of the button. If either is absent, the card offers review and practice instead.
    if (const auto& lesson = overview.continueLesson; lesson && card.actionTitle) {
        facts.lessonID = lesson->id;
        facts.lessonTitle = lesson->title;
        // Any continuation state other than start counts as resuming.
        facts.resuming = overview.continuationState != AcademyContinuationState::start;
        // The element's label joins the button text and the lesson title, so an action "Continue"
        // on a lesson "Pot odds" is labelled "Continue: Pot odds", while the button itself keeps
        // the short text.
        const AppCommand open{AppCommand::OpenLesson{lesson->id}};
        json.action = LearnContinueAction{*card.actionTitle, lesson->id,
                                          OxaElementJson{AcademyElementID::continueAction,
                                                         *card.actionTitle + ": " + lesson->title, OxaElementRole::button,
                                                         open}
                                              .json()};
    } else {
        json.review = LearnTitle{learnText(AcademyContinueCardPresentation::reviewTitle)};
        json.practice = LearnPractice{learnText(AcademyContinueCardPresentation::practiceTitle),
                                      OxaElementJson{DashboardOxaElementID::playOpen,
                                                     learnText(AcademyContinueCardPresentation::practiceTitle),
                                                     OxaElementRole::button, AppCommand{AppCommand::OpenRoute{AppTab::play}}}
                                          .json()};
    }
    // The card's element has no command of its own; the commands sit on the elements of the action
    // or of practice. Built last, because the facts must already hold the lesson when there is
    // one.
    json.element = OxaElementJson{AcademyElementID::continueCard, card.elementLabel, OxaElementRole::card, std::nullopt,
                                  OxaElementPolicy::oxaAllowed, true, Json(facts)}
                       .json();
    return json;
}

// Next is the one state with the secondary style, which sets it apart from the ghost buttons of
// done and available lessons. Nullopt becomes the row's null action.
std::optional<LearnRowAction> learnRowAction(AcademyLessonListState state) {
    switch (state) {
    case AcademyLessonListState::done: return LearnRowAction{learnText(AcademyScreenCopy::review), "ghost", "rotate-ccw"};
    case AcademyLessonListState::next: return LearnRowAction{learnText(AcademyScreenCopy::nextUp), "secondary", ""};
    case AcademyLessonListState::available: return LearnRowAction{learnText(AcademyScreenCopy::start), "ghost", ""};
    case AcademyLessonListState::locked: return std::nullopt;
    }
    return std::nullopt;
}

// The state name is computed once and used for both the row and the element's facts, so the two
// cannot disagree. A locked lesson still gets an element with its OpenLesson command, but the flag
// after the policy is then false.
LearnLessonRow learnLessonRow(const AcademyLessonSummary& lesson) {
    const std::string state(lessonStateName(lesson.state));
    return LearnLessonRow{lesson.id,
                          lesson.title,
                          state,
                          AcademyCountText::minutes(lesson.estimatedMinutes),
                          lesson.globalNumber,
                          learnRowAction(lesson.state),
                          learnText(AcademyScreenCopy::locked),
                          OxaElementJson{AcademyElementID::lesson(lesson.id), lesson.title, OxaElementRole::button,
                                         AppCommand{AppCommand::OpenLesson{lesson.id}}, OxaElementPolicy::oxaAllowed,
                                         lesson.state != AcademyLessonListState::locked,
                                         LearnLessonFacts{lesson.id, lesson.title, state, lesson.estimatedMinutes}}
                              .json()};
}

// The caller passes isExpanded because expansion is not part of the chapter summary. It lands in
// the row and in the facts alike. A chapter of order 2 titled "Odds" gets the element label
// "Chapter 2: Odds". The lessons are built even for a collapsed or locked chapter.
LearnChapter learnChapter(const AcademyChapterSummary& chapter, bool isExpanded) {
    std::vector<LearnLessonRow> lessons;
    for (const auto& lesson : chapter.lessons) lessons.push_back(learnLessonRow(lesson));
    return LearnChapter{chapter.id,
                        AcademyChapterText::heading(chapter),
                        chapter.promise,
                        chapter.lockedReason,
                        learnText(AcademyScreenCopy::locked),
                        AcademyChapterText::progressText(chapter),
                        AcademyChapterText::isComplete(chapter),
                        chapter.completionFraction(),
                        chapter.isUnlocked,
                        isExpanded,
                        std::move(lessons),
                        OxaElementJson{AcademyElementID::chapter(chapter.id),
                                       fmt::format("Chapter {}: {}", chapter.order, chapter.title), OxaElementRole::card,
                                       AppCommand{AppCommand::ExpandChapter{chapter.id}}, OxaElementPolicy::oxaAllowed, true,
                                       LearnChapterFacts{chapter.id, chapter.title, chapter.lessonCount,
                                                         chapter.completedCount, chapter.isUnlocked, isExpanded}}
                            .json()};
}

} // namespace

// Pure function of its arguments, which is what lets publish compare results to detect a change.
// Without a value in the state, rankStrip and continueCard stay null and chapters is an empty
// list, while the titles and the heading are still set.
Json learnTabOverviewJson(const std::optional<AcademyOverview>& overview,
                          const std::optional<AcademyErrorPresentation>& error,
                          const std::vector<AcademyRankDefinition>& ranks,
                          const std::optional<std::string>& expandedChapterID,
                          const std::optional<HelpTooltipContent>& progressHelp,
                          const std::optional<HelpTooltipContent>& overviewHelp) {
    const auto state = AcademyOverviewPresentation::state(overview, error);
    LearnOverview json;
    json.title = learnText(AcademyOverviewPresentation::title);
    json.subtitle = learnText(AcademyOverviewPresentation::subtitle);
    json.kind = std::string(name(state.kind()));
    json.content = state.content();
    // Depends on the error alone, not on the state, so a retry title can accompany an overview
    // that is still shown.
    if (error) json.retryTitle = error->retryTitle;
    json.chaptersHeading = learnText(AcademyScreenCopy::chaptersHeading);
    if (const AcademyOverview* shown = state.value()) {
        json.rankStrip = learnRankStrip(*shown, ranks, progressHelp);
        json.continueCard = learnContinueCard(*shown, overviewHelp);
        // Comparing an optional with an id is false when the optional is empty, so with no
        // expanded chapter all of them come out collapsed.
        for (const auto& chapter : shown->chapters)
            json.chapters.push_back(learnChapter(chapter, expandedChapterID == chapter.id));
    }
    return json;
}

// Collects what the view model needs from the context. Each part may be absent: without services
// there is no academy and no help, and without commands or a command center the matching callback
// stays empty for the view model to deal with.
LearnTabDependencies learnTabDependencies(const AuthenticatedAppContext& context) {
    LearnTabDependencies dependencies;
    dependencies.appModel = context.appModel.get();
    dependencies.activities = context.activities.get();
    if (const std::shared_ptr<ServiceContainer> services = context.services) {
        dependencies.academy = services->academyService;
        dependencies.progressHelp = services->helpCatalog.tooltip(HelpTopicID("academy-progress"));
        dependencies.overviewHelp = services->helpCatalog.tooltip(HelpTopicID("academy-overview"));
        dependencies.lessonFlowHelp = services->helpCatalog.tooltip(HelpTopicID::academyLessonFlow);
    }
    // The callback holds a shared pointer, so the command performer lives at least as long as the
    // view model's copy of it.
    if (const std::shared_ptr<AccountCommandPerforming> commands = context.commands)
        dependencies.perform = [commands](const AppCommand& command) { commands->perform(command); };
    if (const std::shared_ptr<AppCommandCenter> center = context.commandCenter) {
        // Held weakly, so this callback does not keep the command center alive. Once the center is
        // gone, a review reports failure instead of calling into it.
        const std::weak_ptr<AppCommandCenter> weakCenter = center;
        dependencies.reviewLesson = [weakCenter](const std::string& lessonID) {
            const auto center = weakCenter.lock();
            return center ? center->reviewLesson(lessonID) : CommandResult::failed("");
        };
    }
    return dependencies;
}

// Subscribes first, then takes the current lesson and publishes, so the screen has a model at
// once. Nothing is loaded here: until loadOverview runs, loaded_ and error_ are both empty.
LearnTabViewModel::LearnTabViewModel(LearnTabDependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies)) {
    // Calling an empty std::function throws, so a missing perform becomes a no-op and the methods
    // below can call it unchecked. reviewLesson gets no such stand-by and is tested where it is
    // used.
    if (!dependencies_.perform) dependencies_.perform = [](const AppCommand&) {};
    if (AppModel* model = dependencies_.appModel)
        connect(&model->routeStore(), &AppRouteStore::changed, this, &LearnTabViewModel::routeChanged);
    if (AppActivities* activities = dependencies_.activities) {
        connect(activities, &AppActivities::changed, this, &LearnTabViewModel::updateLesson);
        connect(activities, &AppActivities::changed, this, &LearnTabViewModel::publish);
    }
    // Remembers the detail already in place, so a first route signal that leaves it unchanged does
    // not trigger a load.
    if (AppModel* model = dependencies_.appModel) lastDetail_ = model->routeStore().route().detail;
    updateLesson();
    publish();
}

void LearnTabViewModel::appear() { loadOverview(); }

// Replaces the overview on success and keeps the previous one on failure, with error_ set beside
// it. Every path ends in publish, so the outcome reaches the screen either way.
void LearnTabViewModel::loadOverview() {
    if (!dependencies_.academy) {
        error_ = AcademyErrorPresentation::init(AcademyServiceError::lessonNotFound("academy"));
        publish();
        return;
    }
    const AppModel* model = dependencies_.appModel;
    const SessionStore* session = model ? model->sessionStore() : nullptr;
    // Without an app model or a session the access is standard; admin needs a session that says
    // so.
    const AcademyLessonAccess access =
        session && session->isAdmin() ? AcademyLessonAccess::admin : AcademyLessonAccess::standard;
    try {
        loaded_ = dependencies_.academy->overview(access);
        // Cleared only after overview() has returned, so a throwing call does not wipe an earlier
        // error before the new one replaces it. This also removes an error left by reviewLesson.
        error_.reset();
        // Picks a chapter only while none is expanded, so a reload keeps the user's choice.
        // Closing the open chapter also leaves none expanded, so the next successful load opens
        // the initial one again.
        if (AppActivities* activities = dependencies_.activities; activities && !activities->expandedChapterID())
            activities->setExpandedChapterID(AcademyOverviewPresentation::initialExpandedChapterID(*loaded_));
    } catch (const std::exception& error) {
        error_ = AcademyErrorPresentation::init(error);
    }
    publish();
}

// Rebuilds the whole tree from current state, so callers need not say what changed and may call it
// more often than needed.
void LearnTabViewModel::publish() {
    const std::optional<std::string> expanded =
        dependencies_.activities ? dependencies_.activities->expandedChapterID() : std::nullopt;
    const std::vector<AcademyRankDefinition> ranks =
        dependencies_.academy ? dependencies_.academy->curriculum().ranks : std::vector<AcademyRankDefinition>{};
    Json json = learnTabOverviewJson(loaded_, error_, ranks, expanded, dependencies_.progressHelp,
                                     dependencies_.overviewHelp);
    // Stops here when nothing visible changed; without it each AppActivities signal would make QML
    // re-evaluate the whole overview.
    if (json == overviewJson_) return;
    // The variant must be made before json is moved from on the next line, and both must be in
    // place before the signal, since QML reads the property back at once.
    overview_ = variantFromJson(json);
    overviewJson_ = std::move(json);
    Q_EMIT overviewChanged();
}

void LearnTabViewModel::routeChanged() {
    AppModel* model = dependencies_.appModel;
    if (!model) return;
    const AppRoute::Detail& detail = model->routeStore().route().detail;
    // Runs before the detail is compared, because a switch of tab alone can show or hide the
    // lesson.
    updateLesson();
    // Reloads only when the detail differs from the last one seen, for instance on going from a
    // lesson back to the list. The new detail is recorded on any tab, but the load happens on the
    // academy tab only.
    if (lastDetail_ && *lastDetail_ == detail) return;
    lastDetail_ = detail;
    if (model->routeStore().route().tab == AppTab::academy) loadOverview();
}

// A lesson is shown only when the route is on the academy tab with a lesson detail and
// AppActivities holds a controller; otherwise open stays null.
void LearnTabViewModel::updateLesson() {
    AppModel* model = dependencies_.appModel;
    AcademyLessonController* open = nullptr;
    if (model && dependencies_.activities && model->routeStore().route().tab == AppTab::academy &&
        model->routeStore().route().detail.as<AppRoute::Detail::Lesson>())
        open = dependencies_.activities->lesson();
    // Same controller, same view model: the screen keeps its object through unrelated signals. A
    // new controller, even for the same lesson, gets a new view model.
    if (open == (lesson_ ? lesson_->lesson() : nullptr)) return;
    // Deletion waits for the event loop, since the old view model may still be on the call stack
    // or bound in QML until lessonChanged has been handled.
    if (lesson_) lesson_->deleteLater();
    lesson_ = open ? new AcademyLessonViewModel(open, dependencies_.perform, dependencies_.lessonFlowHelp, this) : nullptr;
    Q_EMIT lessonChanged();
}

// Closing writes to AppActivities directly, while opening goes out as a command. Neither publishes
// here; the screen follows through the changed signal connected in the constructor.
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

// Uses its own callback rather than perform because it needs the result: a failure is turned into
// an error on the overview. Success publishes nothing, as the lesson arrives through the route and
// activity signals.
void LearnTabViewModel::reviewLesson(const QString& lessonID) {
    if (!dependencies_.reviewLesson) return;
    const CommandResult result = dependencies_.reviewLesson(lessonID.toStdString());
    if (result.isSuccess()) return;
    error_ = AcademyErrorPresentation{learnText(AcademyScreenCopy::lessonUnavailableTitle), result.text(), std::nullopt};
    publish();
}

// Sends the command instead of calling toggleChapter, which would close the first chapter if it
// were already open. Does nothing before an overview has loaded or when it has no chapters.
void LearnTabViewModel::reviewLessons() {
    if (!loaded_ || loaded_->chapters.empty()) return;
    dependencies_.perform(AppCommand{AppCommand::ExpandChapter{loaded_->chapters.front().id}});
}

// Sends the same command that the practice element in learnContinueCard carries, so the two should
// change together.
void LearnTabViewModel::practice() { dependencies_.perform(AppCommand{AppCommand::OpenRoute{AppTab::play}}); }

} // namespace oxa
