#pragma once

#include "application/coach/contract/OxaSnapshotRoute.h"
#include "application/command/PlainValue.h"
#include "application/navigation/AppTab.h"
#include "application/settings/SettingsSection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace oxa {

// Where the player is: the selected tab, the screen shown inside it, and the modal overlay on
// top, if any. A plain value; the route store holds the current one and the command center
// changes it.
struct AppRoute {
    // The screen inside the tab.
    struct Detail {
        struct Home {
            friend bool operator==(const Home&, const Home&) = default;
        };
        struct PlayerProfile {
            friend bool operator==(const PlayerProfile&, const PlayerProfile&) = default;
        };
        struct LeakDeepDive {
            std::string leakID; // the catalogue leak id
            friend bool operator==(const LeakDeepDive&, const LeakDeepDive&) = default;
        };
        struct Review {
            std::string sessionID;
            friend bool operator==(const Review&, const Review&) = default;
        };
        struct Drill {
            std::string attemptID;
            friend bool operator==(const Drill&, const Drill&) = default;
        };
        struct Replay {
            std::string handID;
            int64_t step = 0;
            friend bool operator==(const Replay&, const Replay&) = default;
        };
        struct Lesson {
            std::string lessonID;
            std::string stepID;
            friend bool operator==(const Lesson&, const Lesson&) = default;
        };
        struct PlayLibrary {
            friend bool operator==(const PlayLibrary&, const PlayLibrary&) = default;
        };
        struct PlaySession {
            std::string sessionID;
            friend bool operator==(const PlaySession&, const PlaySession&) = default;
        };
        struct Settings {
            SettingsSection section = SettingsSection::account;
            friend bool operator==(const Settings&, const Settings&) = default;
        };
        struct None {
            friend bool operator==(const None&, const None&) = default;
        };

        std::variant<Home, PlayerProfile, LeakDeepDive, Review, Drill, Replay, Lesson, PlayLibrary, PlaySession,
                     Settings, None>
            value;

        static Detail home() { return {Home{}}; }
        static Detail playerProfile() { return {PlayerProfile{}}; }
        static Detail leakDeepDive(std::string leakID) { return {LeakDeepDive{std::move(leakID)}}; }
        static Detail review(std::string sessionID) { return {Review{std::move(sessionID)}}; }
        static Detail drill(std::string attemptID) { return {Drill{std::move(attemptID)}}; }
        static Detail replay(std::string handID, int64_t step) { return {Replay{std::move(handID), step}}; }
        static Detail lesson(std::string lessonID, std::string stepID) {
            return {Lesson{std::move(lessonID), std::move(stepID)}};
        }
        static Detail playLibrary() { return {PlayLibrary{}}; }
        static Detail playSession(std::string sessionID) { return {PlaySession{std::move(sessionID)}}; }
        static Detail settings(SettingsSection section) { return {Settings{section}}; }
        static Detail none() { return {None{}}; }

        // "home", "player_profile", "leak_deep_dive", "review", "drill", "replay", "lesson",
        // "play_library", "play_session", "settings", "none".
        std::string_view kindName() const;
        // True for the screens of an open activity: review, drill, replay, lesson, play session.
        bool showsActivity() const;
        // {"kind": kindName} plus the associated values under their names; "step" is an
        // integer and "section" the section's raw value.
        PlainDictionary dictionaryValue() const;
        OxaRouteDetail snapshotDetail() const;

        template <class T>
        const T* as() const {
            return std::get_if<T>(&value);
        }

        friend bool operator==(const Detail&, const Detail&) = default;
    };

    // The modal overlay: the help centre on a topic, or onboarding.
    struct Overlay {
        struct HelpCenter {
            std::string topicID;
            friend bool operator==(const HelpCenter&, const HelpCenter&) = default;
        };
        struct Onboarding {
            friend bool operator==(const Onboarding&, const Onboarding&) = default;
        };

        std::variant<HelpCenter, Onboarding> value;

        static Overlay helpCenter(std::string topicID) { return {HelpCenter{std::move(topicID)}}; }
        static Overlay onboarding() { return {Onboarding{}}; }

        // "help_center" or "onboarding".
        std::string_view kindName() const;
        // {"kind": "help_center", "topicID": …} or {"kind": "onboarding"}.
        PlainDictionary dictionaryValue() const;
        OxaRouteOverlay snapshotOverlay() const;

        friend bool operator==(const Overlay&, const Overlay&) = default;
    };

    AppTab tab = AppTab::dashboard;
    Detail detail = Detail::home();
    std::optional<Overlay> overlay;

    // The dashboard's home without an overlay: where the app starts.
    static AppRoute initial();
    // The default route of a tab, without an overlay.
    static AppRoute forTab(AppTab tab);

    // True when the detail is the tab's default detail, or any settings section on the
    // settings tab. The overlay takes no part.
    bool isTabRoot() const;
    AppRoute replacingDetail(Detail newDetail) const;
    AppRoute presentingOverlay(std::optional<Overlay> newOverlay) const;
    // The same route without its overlay; none when it had no overlay.
    std::optional<AppRoute> dismissingOverlay() const;
    // {"tab", "detail", "overlay"}; "overlay" only when there is one.
    PlainDictionary dictionaryValue() const;
    OxaSnapshotRoute snapshotRoute() const;

    friend bool operator==(const AppRoute&, const AppRoute&) = default;
};

} // namespace oxa
