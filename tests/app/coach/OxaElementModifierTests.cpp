// A described item as the coach's registry takes it: what a screen got wrong in its description
// is logged once, with the element's id and why, and only what was right registers.

#include "app/coach/OxaElementModifier.h"
#include "app/coach/OxaEnvironment.h"
#include "application/coach/contract/OxaCanonicalJSON.h"
#include "application/coach/contract/OxaElementRegistry.h"
#include "support/Log.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {
namespace {

// The "OxaElement" log while it lives.
class ElementLog {
public:
    // The ring buffer keeps the last 64 messages in memory. The pattern is set on this sink alone,
    // so the logger's other sinks keep their format; it reduces a line to level and text, as in
    // "error: Coach element ...".
    ElementLog() : logger_(log::category("OxaElement")), sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
        sink_->set_pattern("%l: %v");
        logger_->sinks().push_back(sink_);
    }
    // The logger may outlive this object and would otherwise keep the sink and go on filling it.
    // Shared pointers are compared, so only this sink goes.
    ~ElementLog() { std::erase(logger_->sinks(), sink_); }
    std::vector<std::string> lines() const {
        // Formatted messages end in a line break, which has to go before they can equal the
        // expected text.
        std::vector<std::string> lines = sink_->last_formatted();
        for (std::string& line : lines)
            while (!line.empty() && line.back() == '\n') line.pop_back();
        return lines;
    }

private:
    std::shared_ptr<spdlog::logger> logger_;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

// One described item in a window of its own, made an element as a screen's item is.
class DescribedItem {
public:
    // Builds a window from QML text with the given properties inside its one item, then does by
    // hand what a screen's QML would: the modifier gets its classBegin and componentComplete
    // calls, which the QML engine makes only for objects it creates itself. When the QML does not
    // compile, no modifier is made, item() is null and error() has the reason, so check item()
    // first.
    explicit DescribedItem(const std::string& properties) {
        component_.setData(QByteArray("import QtQuick\nimport QtQuick.Window\nWindow { visible: true; width: 200; "
                                      "height: 100\n Item { objectName: \"item\"; width: 50; height: 20\n") +
                               QByteArray::fromStdString(properties) + "\n} }",
                           QUrl());
        window_.reset(qobject_cast<QQuickWindow*>(component_.create()));
        item_ = window_ ? window_->findChild<QQuickItem*>(QStringLiteral("item")) : nullptr;
        if (!item_) return;
        // The name "item" served only findChild. From here it is the element's id, and it is in
        // place before the modifier is made and completed.
        item_->setObjectName(item_->property("elementID").toString());
        modifier_ = new OxaElementModifier(item_);
        modifier_->classBegin();
        modifier_->componentComplete();
    }
    QQuickItem* item() const { return item_; }
    QString error() const { return component_.errorString(); }

private:
    // Members are destroyed in reverse order, so the window goes before the component and the
    // engine it was made from. Keep this order.
    QQmlEngine engine_;
    QQmlComponent component_{&engine_};
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* item_ = nullptr;
    OxaElementModifier* modifier_ = nullptr;
};

struct Registered {
    std::string label;
    OxaElementRole role;
    std::optional<std::string> command; // name and arguments as JSON
    OxaElementPolicy policy;
};

// One described item and its outcome. Without a fault the log must stay empty, and without
// registered the registry must not know the id.
struct Row {
    const char* why;
    const char* id;
    const char* properties;
    std::optional<std::string> fault; // the logged line
    std::optional<Registered> registered;
};

// Puts a command into one comparable line, such as start_drill {"leakID":"a"}. An element that
// activates nothing gives nullopt, which equals a row's absent command.
std::optional<std::string> commandOf(const OxaElement& element) {
    if (!element.activates) return std::nullopt;
    return element.activates->commandName + " " + OxaCanonicalJSON::string(OxaJSONValue(element.activates->arguments));
}

// What a fault costs depends on the part. A missing label (spaces alone count as missing), a
// missing role or an unknown one keeps the element out of the registry. A command that is
// malformed or does not decode leaves the element registered without it. An unknown policy becomes
// oxaHighlightOnly, while no policy at all means oxaAllowed.
TEST(OxaElementModifierTests, AFaultOfTheDescriptionIsLoggedOnceAndOnlyWhatWasRightRegisters) {
    // The ids differ from row to row because the rows share one registry: an element left from an
    // earlier row could otherwise be taken for this one's.
    const Row rows[] = {
        {"a command with its arguments", "dashboard.leak_row.a.train",
         R"(property string oxaLabel: "Train A"; property string oxaRole: "button"
            property var oxaCommand: ({ name: "start_drill", arguments: { leakID: "a" } }))",
         std::nullopt,
         Registered{"Train A", OxaElementRole::button, R"(start_drill {"leakID":"a"})", OxaElementPolicy::oxaAllowed}},
        {"a bare name, even one that would decode", "dashboard.import",
         R"(property string oxaLabel: "Import hands"; property string oxaRole: "button"
            property string oxaCommand: "open_import_setup")",
         "error: Coach element dashboard.import is not as its screen means it: its command open_import_setup is a bare "
         "name; a command is {name, arguments}",
         Registered{"Import hands", OxaElementRole::button, std::nullopt, OxaElementPolicy::oxaAllowed}},
        {"a command missing the argument it needs", "dashboard.leak_row.a",
         R"(property string oxaLabel: "Leak A"; property string oxaRole: "card"
            property var oxaCommand: ({ name: "open_leak", arguments: { leakId: "a" } }))",
         "error: Coach element dashboard.leak_row.a is not as its screen means it: its command decodes to none: "
         "open_leak does not accept leakId.",
         Registered{"Leak A", OxaElementRole::card, std::nullopt, OxaElementPolicy::oxaAllowed}},
        {"a command of no name", "dashboard.retry",
         R"(property string oxaLabel: "Retry"; property string oxaRole: "button"
            property var oxaCommand: ({ name: "resync", arguments: {} }))",
         "error: Coach element dashboard.retry is not as its screen means it: its command decodes to none: resync is "
         "not an app command.",
         Registered{"Retry", OxaElementRole::button, std::nullopt, OxaElementPolicy::oxaAllowed}},
        {"a name without its arguments is not the one form", "dashboard.play",
         R"(property string oxaLabel: "Play against OXA"; property string oxaRole: "button"
            property var oxaCommand: ({ name: "sync_now" }))",
         "error: Coach element dashboard.play is not as its screen means it: its command is not {name, arguments}",
         Registered{"Play against OXA", OxaElementRole::button, std::nullopt, OxaElementPolicy::oxaAllowed}},
        {"a screen's element id without a label", "dashboard.academy.card",
         R"(property string oxaLabel: "  "; property string oxaRole: "card")",
         "error: Coach element dashboard.academy.card is not as its screen means it: it has no label", std::nullopt},
        {"an id of the element form that is no screen's is a plain item", "gallery.sample",
         R"(property string oxaRole: "card")", std::nullopt, std::nullopt},
        {"no role", "profile.hero", R"(property string oxaLabel: "Hero")",
         "error: Coach element profile.hero is not as its screen means it: it has no role", std::nullopt},
        {"an unknown role", "profile.traits", R"(property string oxaLabel: "Traits"; property string oxaRole: "tile")",
         "error: Coach element profile.traits is not as its screen means it: its role tile is no element role",
         std::nullopt},
        {"an unknown policy is taken as highlight only", "settings.clear_memory",
         R"(property string oxaLabel: "Clear memory"; property string oxaRole: "button"
            property var oxaCommand: ({ name: "clear_memory", arguments: {} })
            property string oxaPolicy: "highlightOnly")",
         "error: Coach element settings.clear_memory is not as its screen means it: its policy highlightOnly is no "
         "element policy",
         Registered{"Clear memory", OxaElementRole::button, "clear_memory {}", OxaElementPolicy::oxaHighlightOnly}},
        {"the policies' own words", "settings.sign_out",
         R"(property string oxaLabel: "Sign out"; property string oxaRole: "button"
            property var oxaCommand: ({ name: "sign_out", arguments: {} })
            property string oxaPolicy: "oxaHighlightOnly")",
         std::nullopt,
         Registered{"Sign out", OxaElementRole::button, "sign_out {}", OxaElementPolicy::oxaHighlightOnly}},
        {"the table's cards by their case name", "table.board_card.1",
         R"(property string oxaLabel: "Board card 1: A♠"; property string oxaRole: "tableCard")", std::nullopt,
         Registered{"Board card 1: A♠", OxaElementRole::tableCard, std::nullopt, OxaElementPolicy::oxaAllowed}},
    };
    OxaElementRegistry registry;
    // DescribedItem hands the modifier no registry, so it can reach this one only through the
    // shared environment, which must be set before the first item is built.
    OxaEnvironment::shared().set(nullptr, &registry,
                                 OxaCommandDispatcher{[](AppCommand, AppCommandOrigin) -> QCoro::Task<CommandResult> {
                                     co_return CommandResult::completed("done");
                                 }});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        // Made anew for each row, so it holds this row's lines alone, and made before the item, so
        // that it hears faults logged during construction.
        const ElementLog log;
        const std::string properties = std::string("property string elementID: \"") + row.id + "\"\n" + row.properties;
        DescribedItem described(properties);
        ASSERT_TRUE(described.item()) << described.error().toStdString();
        // Shown, hidden and shown again, its availability changed: still one line for one fault.
        QCoreApplication::processEvents();
        // Each change may make the modifier read the description again. A fault logged at every
        // reading would appear more than once and fail the exact comparison of the lines below.
        described.item()->setVisible(false);
        described.item()->setVisible(true);
        described.item()->setProperty("oxaAvailable", false);
        described.item()->setProperty("oxaAvailable", true);
        QCoreApplication::processEvents();
        EXPECT_EQ(log.lines(), row.fault ? std::vector<std::string>{*row.fault} : std::vector<std::string>{});

        const OxaElement* element = registry.element(row.id);
        // Checks both ways: an element where none belongs fails too. Past this line a found
        // element means that row.registered has a value, which the comparisons below rely on.
        ASSERT_EQ(element != nullptr, row.registered.has_value());
        if (!element) continue;
        EXPECT_EQ(element->label, row.registered->label);
        EXPECT_EQ(element->role, row.registered->role);
        EXPECT_EQ(commandOf(*element), row.registered->command);
        EXPECT_EQ(element->policy, row.registered->policy);
    }
    // The shared environment outlives this test and was handed the address of a local registry, so
    // it is cleared while the registry still exists.
    OxaEnvironment::shared().clear();
}

// A screen's test finds its faults with or without a coach: the description is read either way.
TEST(OxaElementModifierTests, AFaultIsLoggedWithoutARegistryToo) {
    // Another test may have left its registry in the shared environment; clearing it first makes
    // this test independent of their order.
    OxaEnvironment::shared().clear();
    const ElementLog log;
    // The id and the role are right and only oxaLabel is left out, so exactly one fault is
    // expected.
    DescribedItem described(R"(property string elementID: "dashboard.style.view_profile"
                               property string oxaRole: "button")");
    ASSERT_TRUE(described.item()) << described.error().toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"error: Coach element dashboard.style.view_profile is not as its "
                                                    "screen means it: it has no label"});
}

// An id given a moment before its label (one change of the model moving both) is no fault.
TEST(OxaElementModifierTests, AnIdAndItsLabelChangingTogetherAreNoFault) {
    const ElementLog log;
    // The item starts with an empty id, and its label is empty too, as it is bound to element,
    // which is null.
    DescribedItem described(R"(property string elementID: ""
                               property var element: null
                               property string oxaLabel: element ? element.label : ""
                               property string oxaRole: "card")");
    ASSERT_TRUE(described.item()) << described.error().toStdString();
    // For a moment the item has an id and no label, the very fault of the test above. The event
    // loop does not run between the two changes, so the modifier has to wait for a later turn
    // before it judges; judging at once would log "it has no label".
    described.item()->setObjectName(QStringLiteral("profile.next_move"));
    // Setting element re-runs the binding of oxaLabel, which turns from "" into "Next move".
    described.item()->setProperty("element", QVariantMap{{QStringLiteral("label"), QStringLiteral("Next move")}});
    QCoreApplication::processEvents();
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

} // namespace
} // namespace oxa
