/*
 * Gives each error case a C string for logs, either the reason it carries or a fixed word.
 */
#include "application/coach/contract/OxaChannelError.h"

#include "support/Overloaded.h"

namespace oxa {

// A reason's pointer leads into value_, so it is good only while this exception lives and is not
// assigned to. There is no catch-all lambda: a new case does not compile until it gets its own
// line here.
const char* OxaChannelError::what() const noexcept {
    return std::visit(Overloaded{
                          [](const MalformedMessage& c) { return c.reason.c_str(); },
                          [](const UnexpectedMessage& c) { return c.reason.c_str(); },
                          [](const NotSignedIn&) { return "notSignedIn"; },
                          [](const InvalidEndpoint&) { return "invalidEndpoint"; },
                          [](const TransportClosed&) { return "transportClosed"; },
                          [](const ManifestUnavailable&) { return "manifestUnavailable"; },
                          [](const LiveSessionMissing&) { return "liveSessionMissing"; },
                          [](const Cancelled&) { return "cancelled"; },
                      },
                      value_);
}

} // namespace oxa
