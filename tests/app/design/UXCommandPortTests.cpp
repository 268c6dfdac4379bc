/*
 * Checks that a request on the shared command port is performed later, from the event loop, and is
 * also announced by a signal with its name and JSON arguments. The port is shared between the
 * tests, so a performer stays set until it is cleared.
 */
#include "app/design/UXCommandPort.h"

#include "application/command/AppCommand.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace oxa {
namespace {

TEST(UXCommandPort, AHelpTopicRequestReachesThePerformerFromTheEventLoop) {
    UXCommandPort& port = UXCommandPort::shared();
    std::vector<AppCommand> performed;
    port.setPerformer([&performed](const AppCommand& command) { performed.push_back(command); });
    QSignalSpy requests(&port, &UXCommandPort::commandRequested);

    port.openHelpTopic(QStringLiteral("dashboard-overview"));
    // The caller's action has returned before the command is performed.
    EXPECT_TRUE(performed.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(performed.size(), 1u);
    EXPECT_EQ(performed.front(), AppCommand(AppCommand::OpenHelpTopic{"dashboard-overview"}));
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.first().at(0).toString(), "open_help_topic");
    EXPECT_EQ(requests.first().at(1).toString(), R"({"topicID":"dashboard-overview"})");
    // The performer refers to the local vector, so it must go before the test returns. The next
    // test also relies on there being none.
    port.setPerformer({});
}

TEST(UXCommandPort, WithoutAPerformerACommandIsDropped) {
    UXCommandPort& port = UXCommandPort::shared();
    QSignalSpy requests(&port, &UXCommandPort::commandRequested);
    port.openHelpTopic(QStringLiteral("leak.overfolding"));
    QCoreApplication::processEvents();
    // The signal is still sent once although nothing performs the command.
    EXPECT_EQ(requests.count(), 1);
}

} // namespace
} // namespace oxa
