/*
 * Drives the element registry through registration, frames, reading order, snapshots and id
 * resolution, using elements made by card and pressable. The version number ties most of the tests
 * together: registering, unregistering or refreshing can raise it, and a caller later hands it
 * back to resolve or staleRejection to ask whether an id still means what it meant then.
 * WatchedRegistry counts the hooks and the signal, while trainButton supplies one id whose
 * arguments can differ. Expected versions are absolute numbers, so the order and count of
 * registrations in a test are part of what it checks.
 */
#include "application/coach/contract/OxaElementRegistry.h"
#include "application/coach/CoachTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace oxa {
namespace {

using testing::card;
using testing::pressable;

// A registry whose hooks and signal are counted.
struct WatchedRegistry {
    // Declared first, so it is destroyed after the counters below, which its callbacks write to.
    OxaElementRegistry registry;
    int willChange = 0;
    int didChange = 0;
    int signals = 0;
    // Holds the reported versions in order, so a test can check the values passed to the hook as
    // well as how often it ran.
    std::vector<int64_t> versions;

    // The lambdas keep a pointer to this object, so a watcher has to stay where it was built. The
    // tests use it as a local variable and pass on no more than a reference to its registry.
    WatchedRegistry() {
        registry.onWillChange = [this] { ++willChange; };
        registry.onChange = [this] { ++didChange; };
        registry.onVersionChanged = [this](int64_t version) { versions.push_back(version); };
        QObject::connect(&registry, &OxaElementRegistry::changed, [this] { ++signals; });
    }
};

// Two calls with different leaks give the same id with different arguments, which is how the tests
// turn one button into another. The default argument is evaluated at each call, so buttons made
// without a counter don't share one.
OxaElement trainButton(const std::string& leak, std::shared_ptr<int> presses = std::make_shared<int>()) {
    return pressable("dashboard.priority_leak.trainButton", "start_drill", {{"leakID", leak}}, std::move(presses));
}

// Each row registers a button, then registers an edited copy under the same id. Label, policy,
// availability, role, command, arguments and the presence of an action count as visible. Replacing
// just the facts function or the perform function does not, so callers can renew their closures
// without making the coach's screen stale.
TEST(OxaElementRegistry, RaisesItsVersionOnlyWhenWhatTheCoachSeesChanges) {
    const struct {
        const char* change;
        std::function<void(OxaElement&)> edit;
        bool raises;
    } rows[] = {
        {"nothing", [](OxaElement&) {}, false},
        {"the label", [](OxaElement& e) { e.label = "Train again"; }, true},
        {"the policy", [](OxaElement& e) { e.policy = OxaElementPolicy::oxaHighlightOnly; }, true},
        {"the availability", [](OxaElement& e) { e.isAvailable = false; }, true},
        {"the role", [](OxaElement& e) { e.role = OxaElementRole::chip; }, true},
        {"the command", [](OxaElement& e) { e.activates->commandName = "open_leak"; }, true},
        {"no action any more", [](OxaElement& e) { e.activates.reset(); }, true},
        // The arguments say what a press does: another leak is another button.
        {"the arguments", [](OxaElement& e) { e.activates->arguments["leakID"] = OxaJSONValue("cbet"); }, true},
        {"the facts only", [](OxaElement& e) { e.facts = [] { return OxaJSONValue::Object{{"rank", 1}}; }; }, false},
        {"the action only",
         [](OxaElement& e) { e.activates->perform = []() -> QCoro::Task<OxaActivationResult> { co_return OxaActivationResult::failed("x"); }; },
         false},
    };
    for (const auto& row : rows) {
        // A new registry for each row starts the version from zero, so the first registration
        // gives 1 and a visible edit gives 2.
        WatchedRegistry watched;
        watched.registry.registerElement(trainButton("vpip"));
        EXPECT_EQ(watched.registry.version(), 1) << "a new id: " << row.change;
        EXPECT_EQ(watched.versions, std::vector<int64_t>{1});
        // Built again instead of copied from the registered one: in the "nothing" row, two
        // separately made buttons with equal content must count as the same, although each has its
        // own press counter.
        OxaElement changed = trainButton("vpip");
        row.edit(changed);
        // Taken after the first registration, which has run the hooks already. From here an
        // unchanged element adds 1 and a changed one adds 2.
        const int before = watched.didChange;
        watched.registry.registerElement(changed);
        EXPECT_EQ(watched.registry.version(), row.raises ? 2 : 1) << row.change;
        // Both hooks run on every registration, and again around a version change.
        EXPECT_EQ(watched.didChange - before, row.raises ? 2 : 1) << row.change;
        // Equal totals show that the two hooks come in pairs, with no notification before a change
        // left without the one after it.
        EXPECT_EQ(watched.willChange, watched.didChange);
        EXPECT_EQ(watched.signals, watched.didChange);
    }
}

// The three cards bring the version to 1, 2 and 3, and renaming "a" makes it 4. Removing "b" gives
// 5, its return 6 and the refresh of "a" 7, while frames and unknown ids leave the number alone.
TEST(OxaElementRegistry, KeepsTheFirstPositionAndForgetsWhatGoes) {
    WatchedRegistry watched;
    OxaElementRegistry& registry = watched.registry;
    for (const char* id : {"a", "b", "c"}) registry.registerElement(card(id));
    registry.updateGeometry({{"a", QRectF(1, 2, 3, 4)}, {"b", QRectF(5, 6, 7, 8)}, {"ghost", QRectF(0, 0, 1, 1)}});
    // Registering a known id replaces the element in place: "a" stays first and keeps the frame it
    // was given before the rename.
    registry.registerElement(card("a", "Renamed"));
    EXPECT_EQ(registry.order(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(registry.elements().front().label, "Renamed");
    EXPECT_EQ(registry.frame("a"), QRectF(1, 2, 3, 4));
    EXPECT_EQ(registry.frame("ghost"), std::nullopt) << "frames of ids not registered are ignored";
    EXPECT_EQ(registry.version(), 4);

    registry.updateGeometry({{"b", QRectF(9, 9, 9, 9)}});
    EXPECT_EQ(registry.frame("a"), QRectF(1, 2, 3, 4)) << "a frame not given stays";
    EXPECT_EQ(registry.version(), 4) << "frames change no version";

    // The version alone would not show a needless notification, so the hook count is compared for
    // the unknown id.
    const int calls = watched.didChange;
    registry.unregister("ghost");
    EXPECT_EQ(watched.didChange, calls) << "unregistering an unknown id does nothing";
    registry.unregister("b");
    EXPECT_EQ(registry.version(), 5);
    EXPECT_EQ(registry.frame("b"), std::nullopt);
    EXPECT_EQ(registry.element("b"), nullptr);
    EXPECT_EQ(registry.order(), (std::vector<std::string>{"a", "c"}));
    // Removal dropped the old position along with the frame, so "b" is appended after "c" instead
    // of going back between "a" and "c".
    registry.registerElement(card("b"));
    EXPECT_EQ(registry.order(), (std::vector<std::string>{"a", "c", "b"})) << "a returning id comes last";

    // A refresh raises the version for a registered id although its content is the same; for an
    // unknown id it does nothing.
    registry.refresh("ghost");
    EXPECT_EQ(registry.version(), 6);
    registry.refresh("a");
    EXPECT_EQ(registry.version(), 7);
}

// A placeholder card gives way to the card it stands for, both carrying one id for a moment: in
// whichever order they come and go, the one leaving takes nothing from the one that stays.
TEST(OxaElementRegistry, AnOwnerLeavingAnIdAnotherHoldsNeitherRemovesNorMovesIt) {
    // Owners are told apart by address. The two ints have the same value, but as separate living
    // objects they have different addresses, which is all the registry is given.
    OxaElementRegistry registry;
    const int placeholder = 0;
    const int hero = 0;
    registry.registerElement(card("dashboard.priority_leak.card", "Loading"), &placeholder);
    registry.setFrame("dashboard.priority_leak.card", QRectF(0, 0, 10, 10), &placeholder);
    // The latest registration takes over the id, so from here the hero is the holder and the
    // placeholder's calls for this id have no effect.
    registry.registerElement(card("dashboard.priority_leak.card", "Focus leak"), &hero);
    registry.setFrame("dashboard.priority_leak.card", QRectF(5, 5, 50, 50), &hero);

    // A late frame from the former holder must be ignored, or the ring would jump back to the
    // placeholder's 10 by 10 area.
    registry.setFrame("dashboard.priority_leak.card", QRectF(0, 0, 10, 10), &placeholder);
    // Read after the ignored frame and before the placeholder leaves, so the later comparison
    // shows that its departure does not raise the version.
    const int64_t version = registry.version();
    registry.unregister("dashboard.priority_leak.card", &placeholder);
    ASSERT_NE(registry.element("dashboard.priority_leak.card"), nullptr) << "the card stays for the coach";
    EXPECT_EQ(registry.element("dashboard.priority_leak.card")->label, "Focus leak");
    EXPECT_EQ(registry.frame("dashboard.priority_leak.card"), QRectF(5, 5, 50, 50));
    EXPECT_EQ(registry.version(), version) << "nothing the coach sees changed";

    registry.unregister("dashboard.priority_leak.card", &hero);
    EXPECT_EQ(registry.element("dashboard.priority_leak.card"), nullptr) << "its holder removes it";
    EXPECT_EQ(registry.frame("dashboard.priority_leak.card"), std::nullopt);

    // Registered without an owner, so the hero does not hold it and cannot remove it. A call that
    // names no owner is not held to that check.
    registry.registerElement(card("dashboard.progress.card"));
    registry.unregister("dashboard.progress.card", &hero);
    EXPECT_NE(registry.element("dashboard.progress.card"), nullptr) << "an owner removes only what it holds";
    registry.unregister("dashboard.progress.card");
    EXPECT_EQ(registry.element("dashboard.progress.card"), nullptr) << "no owner removes whatever is there";
}

// A screen that draws a group of elements in another order than they should be read puts them
// in its reading order; the rest of the screen stays as it first appeared.
TEST(OxaElementRegistry, ArrangesAGroupInItsListsOrderWhereItsFirstElementStood) {
    // The group is gathered where its earliest registered member stands, in the order of the given
    // list. For x, seat.2, pot, y, board and the list seat.2, board, pot, that place is the
    // second, so board and pot follow seat.2 there and y moves behind them.
    const struct {
        const char* name;
        std::vector<std::string> registered;
        std::vector<std::string> group;
        std::vector<std::string> order;
    } rows[] = {
        {"drawn pot first", {"pot", "seat.6", "seat.2"}, {"seat.2", "seat.6", "pot"}, {"seat.2", "seat.6", "pot"}},
        {"a late group member is pulled forward",
         {"x", "seat.2", "pot", "y", "board"},
         {"seat.2", "board", "pot"},
         {"x", "seat.2", "board", "pot", "y"}},
        {"others between the group move behind it", {"a", "b", "c"}, {"a", "c"}, {"a", "c", "b"}},
        {"ids not registered and repeats are skipped", {"x", "a", "b"}, {"ghost", "b", "b", "a"}, {"x", "b", "a"}},
        {"already in order", {"x", "a", "b", "y"}, {"a", "b"}, {"x", "a", "b", "y"}},
        {"one registered id", {"a", "b"}, {"b", "ghost"}, {"a", "b"}},
        {"no ids", {"a", "b"}, {}, {"a", "b"}},
    };
    for (const auto& row : rows) {
        WatchedRegistry watched;
        OxaElementRegistry& registry = watched.registry;
        for (const std::string& id : row.registered) registry.registerElement(card(id, "Card " + id));
        // The frame goes to the last registered id because in several rows that element moves, as
        // seat.2 does from last to first. The check after arranging shows that a frame follows its
        // id and not its position.
        registry.setFrame(row.registered.back(), QRectF(1, 2, 3, 4));
        const int64_t version = registry.version();
        const int calls = watched.didChange;
        const int signals = watched.signals;

        registry.arrange(row.group);
        EXPECT_EQ(registry.order(), row.order) << row.name;
        // A list that asks for the order already in place must run no hooks and send no signal, so
        // the expected count comes from comparing the two orders.
        const bool moved = row.order != row.registered;
        EXPECT_EQ(watched.didChange - calls, moved ? 1 : 0) << row.name;
        EXPECT_EQ(watched.signals - signals, moved ? 1 : 0) << row.name;
        EXPECT_EQ(watched.willChange, watched.didChange) << row.name;
        // Reordering runs the hooks but keeps the version, so ids the coach has already seen
        // remain resolvable after an arrange.
        EXPECT_EQ(registry.version(), version) << "the same elements: " << row.name;
        EXPECT_EQ(registry.frame(row.registered.back()), QRectF(1, 2, 3, 4)) << row.name;
        // Labels are compared as well as ids, because the order list and the elements it leads to
        // must agree after the move.
        std::vector<std::string> labels;
        for (const OxaElement& element : registry.elements()) labels.push_back(element.label);
        std::vector<std::string> expectedLabels;
        for (const std::string& id : row.order) expectedLabels.push_back("Card " + id);
        EXPECT_EQ(labels, expectedLabels) << row.name;
        EXPECT_EQ(registry.snapshotElements().front().id(), row.order.front()) << row.name;
    }
}

// Of e.n0 to e.n49 the first 48 in registration order are shown, so the last is e.n47. A label of
// 100 characters is cut to 80. The limits apply to the snapshot, and the registry may hold more.
TEST(OxaElementRegistry, ShowsTheCoachAtMost48ElementsWithShortLabels) {
    OxaElementRegistry registry;
    for (int i = 0; i < 50; ++i) registry.registerElement(card("e.n" + std::to_string(i), std::string(100, 'x')));
    const auto shown = registry.snapshotElements();
    ASSERT_EQ(shown.size(), 48u);
    EXPECT_EQ(shown.back().id(), "e.n47");
    EXPECT_EQ(shown.front().label(), std::string(80, 'x'));
    EXPECT_FALSE(shown.front().activatable()) << "a card without an action";
    EXPECT_EQ(shown.front().command(), std::nullopt);
}

// A press needs an action, an available element, a policy that permits it, and a command the coach
// may run with those arguments. The decision can depend on a value: the Live switch may be pressed
// with enabled false but not with enabled true.
TEST(OxaElementRegistry, TheCoachMayPressOnlyWhatItMayRun) {
    const auto presses = std::make_shared<int>();
    const struct {
        const char* name;
        OxaElement element;
        bool activatable;
    } rows[] = {
        {"an allowed command", pressable("dashboard.play.open", "open_route", {{"tab", "play"}}, presses), true},
        {"highlight only", [&] {
             OxaElement e = pressable("dashboard.play.open", "open_route", {{"tab", "play"}}, presses);
             e.policy = OxaElementPolicy::oxaHighlightOnly;
             return e;
         }(), false},
        {"unavailable", [&] {
             OxaElement e = pressable("dashboard.play.open", "open_route", {{"tab", "play"}}, presses);
             e.isAvailable = false;
             return e;
         }(), false},
        {"no action", card("dashboard.play.card"), false},
        {"sign-out is the player's", pressable("settings.sign_out", "sign_out", {}, presses), false},
        {"a privacy switch", pressable("settings.crash_reporting", "set_crash_reporting_enabled", {{"enabled", false}}, presses), false},
        {"allowing Live", pressable("settings.live_conversation", "set_live_conversation_enabled", {{"enabled", true}}, presses), false},
        {"turning Live off", pressable("settings.live_conversation", "set_live_conversation_enabled", {{"enabled", false}}, presses), true},
        {"arguments the command does not take", pressable("x.y", "open_route", {{"tab", "casino"}}, presses), false},
        {"no such command", pressable("x.y", "make_coffee", {}, presses), false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.element.isActivatable(), row.activatable) << row.name;
        // The snapshot has to repeat the element's own answer, or the coach would be told it can
        // press a control that is then refused.
        EXPECT_EQ(row.element.snapshotElement().activatable(), row.activatable) << row.name;
    }
}

// What resolve and a highlight's check give for ids at a version: the elements, or the rejection.
std::string resolved(const OxaElementRegistry& registry, const std::vector<std::string>& ids, int64_t version) {
    // Returns either the resolved ids joined by spaces, in the order asked and with repeats kept,
    // or the rejection's message, so one string column in a table covers both outcomes.
    try {
        std::string found;
        for (const OxaElement& element : registry.resolve(ids, version)) found += (found.empty() ? "" : " ") + element.id;
        return found;
    } catch (const OxaRegistryRejection& rejection) {
        return rejection.message();
    }
}

// The numbers beside the calls are the versions after them, and the rows depend on them. At
// version 4 the button trained "vpip" and change 6 made it "cbet", so asking for it at 4 is stale
// while asking at 6 still works.
TEST(OxaElementRegistry, ResolvesIdsAsTheCoachSawThemWhateverElseChanged) {
    const std::string stale = "The screen changed before OXA could point at it. Read the screen again.";
    OxaElementRegistry registry;
    registry.registerElement(card("a"));                 // 1
    registry.registerElement(card("b"));                 // 2
    registry.registerElement(trainButton("vpip"));       // 3
    const std::string train = "dashboard.priority_leak.trainButton";
    registry.registerElement(card("c"));                 // 4: something elsewhere came
    registry.unregister("c");                            // 5: and went
    registry.registerElement(trainButton("cbet"));       // 6: the button trains another leak
    registry.registerElement(card("a", "Another card")); // 7
    registry.unregister("b");                            // 8: gone for a moment,
    // The content equals what was removed at 8, so "b" as seen at 7 still resolves: what counts is
    // what the id holds, not whether it was registered without a break.
    registry.registerElement(card("b"));                 // 9: and back as it was
    // A refresh marks "a" as changed although its content is equal, so "a" seen at 7 is stale from
    // here on.
    registry.refresh("a");                               // 10
    ASSERT_EQ(registry.version(), 10);
    const struct {
        const char* name;
        std::vector<std::string> ids;
        int64_t version;
        std::string result;
    } rows[] = {
        {"the current screen, a repeated id twice", {"b", train, "b"}, 10, "b " + train + " b"},
        {"others came and went since", {"b"}, 3, "b"},
        {"the button as the coach saw it, others changed since", {train}, 6, train},
        {"its arguments changed since", {train}, 4, stale},
        {"gone and back as it was", {"b"}, 7, "b"},
        {"its label changed since", {"a"}, 6, stale},
        {"refreshed since", {"a"}, 7, stale},
        {"one changed among unchanged ones", {"b", "a"}, 6, stale},
        {"not there when the coach looked", {"b"}, 1, stale},
        {"unknown on both screens", {"b", "ghost"}, 9, "There is no element ghost on this screen."},
        {"a screen not reached yet", {"b"}, 11, stale},
        {"a screen before any", {"b"}, -1, stale},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(resolved(registry, row.ids, row.version), row.result) << row.name;
        // A highlight is checked alike, but leaves ids that are not registered to its caller.
        const bool staleHighlight = row.result == stale && row.ids.back() != "ghost";
        // For the row with "ghost" no rejection is expected here, although resolve throws for it:
        // this check judges staleness and leaves the unknown id to the caller.
        EXPECT_EQ(registry.staleRejection(row.version, row.ids).has_value(), staleHighlight) << row.name;
    }
    try {
        registry.resolve({"a"}, 6);
        ADD_FAILURE() << "a changed element resolved";
    } catch (const OxaRegistryRejection& rejection) {
        // The rejection carries the version asked for and then the current one, here 6 and 10.
        EXPECT_EQ(rejection, OxaRegistryRejection(OxaRegistryRejection::StaleVersion{6, 10})) << "what the coach is told";
    }
    // Without ids the versions alone are compared: 10 is current and passes, while 9 is refused
    // even though "b" has not changed since.
    EXPECT_EQ(registry.staleRejection(10), std::nullopt);
    EXPECT_EQ(registry.staleRejection(9), OxaRegistryRejection(OxaRegistryRejection::StaleVersion{9, 10}));

    // An element without a facts function gives no value at all, which differs from giving an
    // empty object.
    EXPECT_EQ(registry.facts("a"), std::nullopt) << "no facts function";
    OxaElement withFacts = card("c");
    withFacts.facts = [] { return OxaJSONValue::Object{{"rank", 2}}; };
    registry.registerElement(withFacts);
    EXPECT_EQ(registry.facts("c"), (OxaJSONValue::Object{{"rank", 2}}));
}

// The registry judges an old version by the changes it remembers, and it remembers a limited
// number. Once a change after the seen version has dropped out, it has to answer stale, even for
// "a", which nobody touched.
TEST(OxaElementRegistry, AScreenTooOldToTellIsStale) {
    OxaElementRegistry registry;
    registry.registerElement(card("a"));
    const int64_t seen = registry.version();
    // Adding and removing the same card makes every pass a version change without touching "a", so
    // the loop fills the memory exactly.
    for (size_t i = 0; i < OxaElementRegistry::rememberedChanges; ++i) {
        if (i % 2 == 0) registry.registerElement(card("elsewhere"));
        else registry.unregister("elsewhere");
    }
    EXPECT_EQ(resolved(registry, {"a"}, seen), "a") << "every change since is remembered";
    // With an even limit the loop ends with the card gone, so this registration is one change more
    // than can be remembered. With an odd limit the card would still be there and nothing would
    // change.
    registry.registerElement(card("elsewhere"));
    EXPECT_EQ(resolved(registry, {"a"}, seen), "The screen changed before OXA could point at it. Read the screen again.")
        << "the first change after it is forgotten";
    // One version later there is one change fewer to account for, so the remembered ones reach
    // back just far enough.
    EXPECT_EQ(resolved(registry, {"a"}, seen + 1), "a");
}

} // namespace
} // namespace oxa
