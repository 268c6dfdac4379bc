#include "app/design/UXCommandPort.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(UXCommandPort, AHelpTopicRequestIsDeliveredFromTheEventLoop) {
    UXCommandPort& port = UXCommandPort::shared();
    QSignalSpy requests(&port, &UXCommandPort::helpTopicRequested);
    port.openHelpTopic(QStringLiteral("dashboard-overview"));
    // The caller's action has returned before anyone hears of it.
    EXPECT_EQ(requests.count(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.first().first().toString(), "dashboard-overview");
}

} // namespace
} // namespace oxa
