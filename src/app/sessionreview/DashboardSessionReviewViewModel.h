#pragma once

#ifndef Q_MOC_RUN
#include "app/commandcenter/AppActivities.h"
#include "application/command/AppCommand.h"
#include "domain/hand/ParsedHand.h"
#endif

#include "app/sessionreview/HandListRowsModel.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace oxa {

// The rows of a reviewed session's hands: the review's annotations and highlights on each hand,
// and the coach element of the first 12 rows ({oxaID, oxaLabel, oxaRole, oxaCommand,
// oxaAvailable, oxaFacts}). Pure; safe on a worker.
std::vector<Json> sessionReviewRows(const SessionReviewActivity& review, const std::vector<ParsedHand>& hands);

// The dashboard's session review page of one occurrence: its frame, metric tiles, highlighted
// hand, load state and hand rows. It loads the session's hands each time the page appears, on
// the worker pool, and applies the result on the main thread; a result for a page gone away is
// dropped with it. Every control hands an app command to `perform`. Main thread only.
class DashboardSessionReviewViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dashboard tab makes the session review's view model.")
    // The occurrence's id: the page's identity.
    Q_PROPERTY(QString occurrenceID READ occurrenceID CONSTANT)
    // {title, sessionTitle, close: element, metrics: [{id, icon, title, value}], emptyText,
    // loadingText}.
    Q_PROPERTY(QVariant frame READ frame CONSTANT)
    // Null without a highlighted hand; else {title, body, buttonTitle, button: element}.
    Q_PROPERTY(QVariant highlighted READ highlighted NOTIFY reviewChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    // Empty unless the last load failed.
    Q_PROPERTY(QString loadError READ loadError NOTIFY stateChanged)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY stateChanged)
    Q_PROPERTY(oxa::HandListRowsModel* rows READ rows CONSTANT)

public:
    using Perform = std::function<void(const AppCommand&)>;
    // The occurrence's hands in the scope, newest first; run on a worker, may throw.
    using LoadHands = std::function<std::vector<ParsedHand>(const LeakSessionOccurrence&, const AnalysisScope&)>;

    DashboardSessionReviewViewModel(SessionReviewActivity review, LoadHands load, Perform perform,
                                    QObject* parent = nullptr);

    QString occurrenceID() const;
    QVariant frame() const { return frame_; }
    QVariant highlighted() const { return highlighted_; }
    bool isLoading() const { return isLoading_; }
    QString loadError() const { return loadError_; }
    QString summaryText() const;
    HandListRowsModel* rows() const { return rows_; }
    const SessionReviewActivity& review() const { return review_; }
    const std::vector<ParsedHand>& hands() const { return hands_; }

    // The same occurrence with another highlight: the card, the badges and the commands follow;
    // the hands stay.
    void setReview(SessionReviewActivity review);

    // The page came on screen: loading again, the earlier hands kept until the answer.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void close();
    Q_INVOKABLE void openHighlightedHand();
    Q_INVOKABLE void openHand(int row);

Q_SIGNALS:
    void reviewChanged();
    void stateChanged();
    // A load's answer was applied.
    void loaded();

private:
    void showHighlight();

    SessionReviewActivity review_;
    LoadHands load_;
    Perform perform_;
    QVariant frame_;
    QVariant highlighted_;
    bool isLoading_ = true;
    QString loadError_;
    std::vector<ParsedHand> hands_;
    HandListRowsModel* rows_;
};

} // namespace oxa
