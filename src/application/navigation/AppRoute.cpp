/*
 * Describes a navigation route in two parallel forms, a plain dictionary and a typed snapshot, and
 * derives changed routes from it. Both forms are built from the inside out: the route asks its
 * detail and its overlay for their own part. The detail's kind comes from snapshotKind in both, so
 * the two cannot disagree about it. Changes return a new route and leave the present one
 * untouched, and forTab supplies the defaults that isTabRoot compares against.
 */
#include "application/navigation/AppRoute.h"

#include "support/Overloaded.h"

namespace oxa {

namespace {

// The visitor has no catch-all, so a new detail alternative does not compile until it is given a
// kind here.
OxaRouteDetailKind snapshotKind(const AppRoute::Detail& detail) {
    using D = AppRoute::Detail;
    return std::visit(Overloaded{
                          [](const D::Home&) { return OxaRouteDetailKind::home; },
                          [](const D::PlayerProfile&) { return OxaRouteDetailKind::playerProfile; },
                          [](const D::LeakDeepDive&) { return OxaRouteDetailKind::leakDeepDive; },
                          [](const D::Review&) { return OxaRouteDetailKind::review; },
                          [](const D::Drill&) { return OxaRouteDetailKind::drill; },
                          [](const D::Replay&) { return OxaRouteDetailKind::replay; },
                          [](const D::Lesson&) { return OxaRouteDetailKind::lesson; },
                          [](const D::PlayLibrary&) { return OxaRouteDetailKind::playLibrary; },
                          [](const D::PlaySession&) { return OxaRouteDetailKind::playSession; },
                          [](const D::Settings&) { return OxaRouteDetailKind::settings; },
                          [](const D::None&) { return OxaRouteDetailKind::none; },
                      },
                      detail.value);
}

} // namespace

// The coach contract's detail kinds carry the same snake_case names.
std::string_view AppRoute::Detail::kindName() const { return rawValue(snapshotKind(*this)); }

// Lists the activity screens by hand: a new alternative counts as no activity until it is added.
bool AppRoute::Detail::showsActivity() const {
    return std::holds_alternative<Review>(value) || std::holds_alternative<Drill>(value) ||
           std::holds_alternative<Replay>(value) || std::holds_alternative<Lesson>(value) ||
           std::holds_alternative<PlaySession>(value);
}

// The generic lambda takes the screens without values of their own. It would also take a new
// screen that has some, leaving just its kind in the dictionary. A replay of hand "h1" at step 4
// gives kind "replay", handID "h1" and step 4.
PlainDictionary AppRoute::Detail::dictionaryValue() const {
    PlainDictionary dictionary{{"kind", kindName()}};
    std::visit(Overloaded{
                   [&](const LeakDeepDive& d) { dictionary.emplace("leakID", d.leakID); },
                   [&](const Review& d) { dictionary.emplace("sessionID", d.sessionID); },
                   [&](const Drill& d) { dictionary.emplace("attemptID", d.attemptID); },
                   [&](const Replay& d) {
                       dictionary.emplace("handID", d.handID);
                       dictionary.emplace("step", d.step);
                   },
                   [&](const Lesson& d) {
                       dictionary.emplace("lessonID", d.lessonID);
                       dictionary.emplace("stepID", d.stepID);
                   },
                   [&](const PlaySession& d) { dictionary.emplace("sessionID", d.sessionID); },
                   [&](const Settings& d) { dictionary.emplace("section", rawValue(d.section)); },
                   [](const auto&) {},
               },
               value);
    return dictionary;
}

// The snapshot is one flat record in which only the fields of the current screen are assigned.
// Review and PlaySession both fill sessionID, so a reader needs the kind to tell whose session it
// is.
OxaRouteDetail AppRoute::Detail::snapshotDetail() const {
    OxaRouteDetail detail;
    detail.kind = snapshotKind(*this);
    std::visit(Overloaded{
                   [&](const LeakDeepDive& d) { detail.leakID = d.leakID; },
                   [&](const Review& d) { detail.sessionID = d.sessionID; },
                   [&](const Drill& d) { detail.attemptID = d.attemptID; },
                   [&](const Replay& d) {
                       detail.handID = d.handID;
                       detail.step = d.step;
                   },
                   [&](const Lesson& d) {
                       detail.lessonID = d.lessonID;
                       detail.stepID = d.stepID;
                   },
                   [&](const PlaySession& d) { detail.sessionID = d.sessionID; },
                   [&](const Settings& d) { detail.section = std::string(rawValue(d.section)); },
                   [](const auto&) {},
               },
               value);
    return detail;
}

// Everything but the help centre is named onboarding, which holds while the variant has two
// alternatives; snapshotOverlay relies on the same.
std::string_view AppRoute::Overlay::kindName() const {
    return std::holds_alternative<HelpCenter>(value) ? "help_center" : "onboarding";
}

PlainDictionary AppRoute::Overlay::dictionaryValue() const {
    PlainDictionary dictionary{{"kind", kindName()}};
    if (const auto* help = std::get_if<HelpCenter>(&value)) dictionary.emplace("topicID", help->topicID);
    return dictionary;
}

OxaRouteOverlay AppRoute::Overlay::snapshotOverlay() const {
    if (const auto* help = std::get_if<HelpCenter>(&value)) return {OxaRouteOverlayKind::helpCenter, help->topicID};
    return {OxaRouteOverlayKind::onboarding, std::nullopt};
}

AppRoute AppRoute::initial() { return forTab(AppTab::dashboard); }

// Academy and admin have no default screen inside the tab and start with none.
AppRoute AppRoute::forTab(AppTab tab) {
    switch (tab) {
    case AppTab::dashboard: return {tab, Detail::home(), std::nullopt};
    case AppTab::academy: return {tab, Detail::none(), std::nullopt};
    case AppTab::play: return {tab, Detail::playLibrary(), std::nullopt};
    case AppTab::profile: return {tab, Detail::playerProfile(), std::nullopt};
    case AppTab::admin: return {tab, Detail::none(), std::nullopt};
    case AppTab::settings: return {tab, Detail::settings(SettingsSection::account), std::nullopt};
    }
    // Reached only by a tab value outside the cases above.
    return {tab, Detail::home(), std::nullopt};
}

// Settings is tested first because its default detail carries the account section, and plain
// equality would reject any other section. On the other tabs the whole detail must equal the
// default: home on the play tab is not a root, since play starts at its library.
bool AppRoute::isTabRoot() const {
    if (tab == AppTab::settings && std::holds_alternative<Detail::Settings>(detail.value)) return true;
    return detail == forTab(tab).detail;
}

// Keeps the tab and any open overlay, unlike forTab, which starts without one.
AppRoute AppRoute::replacingDetail(Detail newDetail) const { return {tab, std::move(newDetail), overlay}; }

// Passing no overlay removes the present one and still returns a route, even when there was
// nothing to remove.
AppRoute AppRoute::presentingOverlay(std::optional<Overlay> newOverlay) const {
    return {tab, detail, std::move(newOverlay)};
}

// The empty result lets a caller tell "nothing to dismiss" from a changed route.
std::optional<AppRoute> AppRoute::dismissingOverlay() const {
    if (!overlay) return std::nullopt;
    return AppRoute{tab, detail, std::nullopt};
}

PlainDictionary AppRoute::dictionaryValue() const {
    PlainDictionary dictionary{{"tab", rawValue(tab)}, {"detail", detail.dictionaryValue()}};
    if (overlay) dictionary.emplace("overlay", overlay->dictionaryValue());
    return dictionary;
}

// Carries the same three parts as dictionaryValue, but a missing overlay is an empty optional here
// instead of an absent key.
OxaSnapshotRoute AppRoute::snapshotRoute() const {
    return {snapshotTab(tab), detail.snapshotDetail(),
            overlay ? std::optional(overlay->snapshotOverlay()) : std::nullopt};
}

} // namespace oxa
