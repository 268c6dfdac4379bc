#pragma once

#ifndef Q_MOC_RUN
#include "app/appmodel/AppModel.h"
#include "app/commandcenter/AppActivities.h"
#include "app/practice/PlaySessionViewModel.h"
#include "application/practice/PlayLibraryCopy.h"
#endif

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace oxa {

struct AuthenticatedAppContext;

// What the Play tab works with.
struct PlayTabDependencies {
    QPointer<AppModel> appModel;
    QPointer<AppActivities> activities;
    // The focus card of the dashboard store's current snapshot; none without a snapshot or
    // without a leak to practise. Asked again whenever the store changes.
    std::function<std::optional<PlayFocusCardModel>()> focusCard;
    // The tooltip of the "play-vs-bot" help topic, if the catalogue has one.
    std::optional<std::string> opponentsHelp;
    std::shared_ptr<AppModelServices> refreshServices;
    // Hands a command to the account's command center; returns at once.
    std::function<void(const AppCommand&)> perform;
};

PlayTabDependencies playTabDependencies(const AuthenticatedAppContext& context);

// The Play library's screen model: the introduction, the optional focus card, the heading and
// the three persona cards, each card and button with its coach element.
Json playLibraryJson(const std::optional<PlayFocusCardModel>& focusCard, const std::optional<std::string>& headingHelp);

// The Play tab: the practice table while the route is at the open session, else the Play
// library. The library's focus card follows the dashboard store's snapshot; its buttons hand
// "start_practice" commands on. Main thread only.
class PlayTabViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The account shell makes the Play tab's view model.")
    Q_PROPERTY(QVariant library READ library NOTIFY libraryChanged)
    // The open session's screen while the route shows it, else null.
    Q_PROPERTY(oxa::PlaySessionViewModel* session READ session NOTIFY sessionChanged)

public:
    explicit PlayTabViewModel(PlayTabDependencies dependencies, QObject* parent = nullptr);

    QVariant library() const { return library_; }
    PlaySessionViewModel* session() const { return session_; }

    // The tab came on screen: one analytics refresh when no snapshot is loaded or loading.
    Q_INVOKABLE void appear();
    // A persona's "Play" button: "callingStation", "rock" or "maniac".
    Q_INVOKABLE void startPersona(const QString& personaID);
    Q_INVOKABLE void startFocused();

Q_SIGNALS:
    void libraryChanged();
    void sessionChanged();

private:
    void update();

    PlayTabDependencies dependencies_;
    std::optional<PlayFocusCardModel> focusCard_;
    std::optional<Json> libraryJson_;
    QVariant library_;
    PlaySessionViewModel* session_ = nullptr;
};

} // namespace oxa
