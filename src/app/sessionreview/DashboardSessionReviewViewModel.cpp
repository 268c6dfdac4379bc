/*
 * Shows one session's review by turning its activity and its loaded hands into JSON that QML reads
 * as variants. The frame is built once in the constructor, while the highlight card and the rows
 * are rebuilt when the review changes. A load runs on a worker with its own copies, and its
 * continuation stores hands and rows together on the main thread. Opening a hand depends on that
 * pairing, because a row number is used directly as an index into the hands.
 */
#include "app/sessionreview/DashboardSessionReviewViewModel.h"

#include "app/screenmodel/ScreenModelFields.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/coach/contract/OxaElementJson.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "application/service/ServiceErrorMessages.h"
#include "application/sessionreview/DashboardSessionReviewPresenter.h"
#include "application/sessionreview/HandListRowPresentation.h"

#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace oxa {

namespace {

// Only the first rows are told to the coach, so a long session does not flood its snapshot.
constexpr size_t coachRowLimit = 12;

// What the coach is told about a hand besides its label and command. Changing a field here changes
// the facts in the element's JSON, not what the list row shows.
struct SessionReviewHandFacts {
    std::string handNumber;
    std::string site;
    std::string heroPosition;
};
OXA_JSON_ENCODER(SessionReviewHandFacts, handNumber, site, heroPosition)

// A hand's row: the list's row with the hand's coach element on the first rows.
struct SessionReviewRow {
    HandListRowPresentation row;
    std::optional<Json> element;
};
OXA_SCREEN_MODEL_EXTENDING(SessionReviewRow, row, element)

struct SessionReviewFrame {
    std::string title;
    std::string sessionTitle;
    std::string closeLabel;
    Json close;
    std::vector<DashboardSessionReviewMetric> metrics;
    std::string emptyText;
    std::string loadingText;
};
OXA_JSON_ENCODER(SessionReviewFrame, title, sessionTitle, closeLabel, close, metrics, emptyText, loadingText)

struct SessionReviewHighlight {
    std::string title;
    std::string body;
    std::string buttonTitle;
    Json button;
};
OXA_JSON_ENCODER(SessionReviewHighlight, title, body, buttonTitle, button)

AppCommand openHandCommand(const SessionReviewActivity& review, const Uuid& handID) {
    // The decision point is looked up from the occurrence for this hand, unlike the highlighted
    // hand's command, which uses the index stored in the review.
    return AppCommand::OpenHand{handID.string(),
                                SessionReviewPresenter::firstDecisionPointIndex(review.occurrence, handID)};
}

// Both the highlight card and openHighlightedHand() take their command from here, so the button's
// element and the click name the same hand and decision point.
std::optional<AppCommand> highlightedHandCommand(const SessionReviewActivity& review) {
    if (!review.highlightedHandId) return std::nullopt;
    return AppCommand::OpenHand{review.highlightedHandId->string(), review.highlightedDecisionPointIndex};
}

} // namespace

// Keeps one row for each hand, in the same order: row i describes hands[i]. Annotations and
// highlights are worked out once before the loop, then looked up by hand id.
std::vector<Json> sessionReviewRows(const SessionReviewActivity& review, const std::vector<ParsedHand>& hands) {
    const auto annotations = SessionReviewPresenter::annotations(review.occurrence.evidenceMarkers);
    const auto highlighted = SessionReviewPresenter::highlightedHandIDs(review.occurrence, review.highlightedHandId);
    std::vector<Json> rows;
    rows.reserve(hands.size());
    for (size_t index = 0; index < hands.size(); ++index) {
        const ParsedHand& hand = hands[index];
        const auto annotation = annotations.find(hand.id);
        SessionReviewRow row{HandListRowPresentation(
            hand, annotation == annotations.end() ? std::nullopt : std::optional(annotation->second),
            highlighted.contains(hand.id)), std::nullopt};
        // Counts from zero: with 15 hands, rows 0 to 11 get an element, and rows 12 to 14 keep the
        // nullopt set above.
        if (index < coachRowLimit) {
            const std::string id = SessionReviewOxaElementID::hand(hand.id.string());
            row.element = OxaElementJson{id, "Hand #" + hand.handNumber, OxaElementRole::card,
                                         openHandCommand(review, hand.id), OxaElementPolicy::oxaAllowed, true,
                                         SessionReviewHandFacts{hand.handNumber, hand.site,
                                                                std::string(rawValue(hand.heroPosition))}}
                              .json();
        }
        rows.emplace_back(row);
    }
    return rows;
}

// The body reads review_, since the parameter has already been moved from. The rows model is a
// child of this object, which therefore owns it through the raw pointer.
DashboardSessionReviewViewModel::DashboardSessionReviewViewModel(SessionReviewActivity review, LoadHands load,
                                                                 Perform perform, QObject* parent)
    : QObject(parent), review_(std::move(review)), load_(std::move(load)), perform_(std::move(perform)),
      rows_(new HandListRowsModel(this)) {
    const SessionReviewFrame frame{
        std::string(SessionReviewCopy::title),
        review_.occurrence.title,
        std::string(SessionReviewCopy::closeAction),
        OxaElementJson{SessionReviewOxaElementID::close, std::string(SessionReviewCopy::closeAction),
                       OxaElementRole::button, AppCommand::GoBack{}}
            .json(),
        DashboardSessionReviewPresenter::metrics(review_.occurrence),
        std::string(SessionReviewCopy::noHands),
        std::string(SessionReviewCopy::loadingHands)};
    frame_ = variantFromJson(frame);
    showHighlight();
}

QString DashboardSessionReviewViewModel::occurrenceID() const { return QString::fromStdString(review_.id()); }

// Counts the hands held now, so it reads as zero hands before the first answer and keeps the
// earlier count during a reload.
QString DashboardSessionReviewViewModel::summaryText() const {
    return QString::fromStdString(SessionReviewCopy::handsSummary(static_cast<int64_t>(hands_.size())));
}

void DashboardSessionReviewViewModel::showHighlight() {
    const std::optional<AppCommand> command = highlightedHandCommand(review_);
    if (!command) {
        // An invalid variant is what tells QML that there is no card to show.
        highlighted_ = QVariant();
        return;
    }
    highlighted_ = variantFromJson(SessionReviewHighlight{
        std::string(SessionReviewCopy::highlightedTitle), std::string(SessionReviewCopy::highlightedBody),
        std::string(SessionReviewCopy::openHighlightedHand),
        OxaElementJson{SessionReviewOxaElementID::highlightedHand, std::string(SessionReviewCopy::highlightedHandElement),
                       OxaElementRole::button, *command}
            .json()});
}

void DashboardSessionReviewViewModel::setReview(SessionReviewActivity review) {
    if (review.occurrence.id != review_.occurrence.id) return; // another occurrence is another page
    // Both parts are compared, because a new decision point on the same hand leaves the badges
    // alone but changes the command the card carries.
    if (review.highlightedHandId == review_.highlightedHandId &&
        review.highlightedDecisionPointIndex == review_.highlightedDecisionPointIndex)
        return;
    review_ = std::move(review);
    showHighlight();
    // The badges depend on the highlighted hand, so the rows are built again from the hands
    // already held, without a new load.
    rows_->setRows(sessionReviewRows(review_, hands_));
    Q_EMIT reviewChanged();
}

void DashboardSessionReviewViewModel::appear() {
    isLoading_ = true;
    loadError_.clear();
    Q_EMIT stateChanged();
    if (!load_) return;
    using Outcome = std::pair<std::optional<std::pair<std::vector<ParsedHand>, std::vector<Json>>>, std::string>;
    // The worker gets copies of the loader and the review, so it touches no member while the main
    // thread goes on using or replacing them.
    QtConcurrent::run([load = load_, review = review_]() -> Outcome {
        try {
            std::vector<ParsedHand> hands = load(review.occurrence, review.scope);
            // Building the rows here keeps the work for a long session off the main thread, which
            // then only has to store them.
            std::vector<Json> rows = sessionReviewRows(review, hands);
            return {std::pair{std::move(hands), std::move(rows)}, {}};
        } catch (const std::exception& error) {
            // The exception becomes text on the worker, so the continuation receives an ordinary
            // outcome: a value in the first part, or a message in the second.
            return {std::nullopt, SessionReviewCopy::loadFailure(userFacingServiceErrorMessage(error))};
        }
    }).then(this, [this, highlight = review_.highlightedHandId](Outcome outcome) {
        // Comparing the hand id alone is enough, as sessionReviewRows() does not read the
        // highlighted decision point index.
        if (outcome.first) {
            hands_ = std::move(outcome.first->first);
            // A highlight moved while loading: the badges follow the review shown now.
            rows_->setRows(highlight == review_.highlightedHandId ? std::move(outcome.first->second)
                                                                  : sessionReviewRows(review_, hands_));
        } else {
            loadError_ = QString::fromStdString(outcome.second);
            // Hands and rows are emptied together, so no row is left without its hand.
            hands_.clear();
            rows_->setRows({});
        }
        // Cleared before the signals, so whoever handles them already sees the finished load.
        isLoading_ = false;
        Q_EMIT stateChanged();
        Q_EMIT loaded();
    });
}

void DashboardSessionReviewViewModel::close() {
    if (perform_) perform_(AppCommand::GoBack{});
}

void DashboardSessionReviewViewModel::openHighlightedHand() {
    if (const auto command = highlightedHandCommand(review_); command && perform_) perform_(*command);
}

void DashboardSessionReviewViewModel::openHand(int row) {
    // The row comes from QML and may be out of range. The sign is tested before the cast, since -1
    // as size_t would become a huge number.
    if (row < 0 || static_cast<size_t>(row) >= hands_.size() || !perform_) return;
    perform_(openHandCommand(review_, hands_[static_cast<size_t>(row)].id));
}

} // namespace oxa
