#pragma once

// The practice focus as the dashboard's Play card and the Play page each show it, from one
// snapshot, as "practiceFocusScript". `use(kind)` gives the snapshot the leaks of "sound" (a
// limping leak on enough spots), "retest" (that leak awaiting its retest, then a c-bet leak on
// enough spots) or "weak" (the limping leak on too few spots); `playCard` is then the dashboard
// card's presentation state and `tab` a Play tab whose library reads the same snapshot.

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "app/practice/PlayTabViewModel.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/dashboard/DashboardHomeTestSupport.h"
#include "application/dashboard/DashboardPlaySlotPresenter.h"
#include "application/practice/PlayLibraryCopy.h"
#include "application/presentation/UXPresentationState.h"
#endif

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <memory>

class PracticeFocusScript : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant playCard MEMBER playCard_ NOTIFY changed)
    Q_PROPERTY(QObject* tab READ tab NOTIFY changed)

public:
    QObject* tab() const { return tab_; }

    Q_INVOKABLE void use(const QString& kind) {
        using oxa::testing::dashboardLeak;
        std::vector<oxa::Leak> leaks;
        if (kind == QLatin1String("sound")) {
            leaks = {dashboardLeak("preflop.limping_preflop")};
        } else if (kind == QLatin1String("retest")) {
            leaks = {dashboardLeak("preflop.limping_preflop", 100, oxa::LeakFixState::awaitingRetest),
                     dashboardLeak("cbet.cbet_too_rarely")};
        } else {
            leaks = {dashboardLeak("preflop.limping_preflop", 60)};
        }
        auto snapshot = std::make_shared<const oxa::DashboardSnapshot>(oxa::testing::dashboardSnapshot(std::move(leaks)));

        const oxa::DashboardPlayCardModel card = oxa::DashboardPlaySlotPresenter{catalog_}.playCard(snapshot.get());
        playCard_ = oxa::variantFromJson(oxa::UXPresentationState<oxa::DashboardPlayCardModel>::populated(card));

        oxa::PlayTabDependencies dependencies;
        dependencies.perform = [](const oxa::AppCommand&) {};
        dependencies.focusCard = [snapshot, catalog = catalog_] {
            return oxa::buildPlayFocusCard(
                snapshot->prioritizedLeaks(), [&catalog](const std::string& leakId) { return catalog.spec(leakId); },
                [&catalog](const std::string& leakId) { return catalog.displayName(leakId); });
        };
        delete tab_;
        tab_ = new oxa::PlayTabViewModel(std::move(dependencies), this);
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    oxa::LeakCatalogService catalog_ = oxa::testing::dashboardCatalog(
        {oxa::testing::dashboardSpec("preflop.limping_preflop"), oxa::testing::dashboardSpec("cbet.cbet_too_rarely")});
    QVariant playCard_;
    QPointer<oxa::PlayTabViewModel> tab_;
};
