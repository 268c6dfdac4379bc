#pragma once

#include <QVariant>

namespace oxa {

class SessionStore;

// The notice that the sign-in cannot be kept after the application closes (no keyring took the
// refresh token), as the sign-in and main views show it: a warning with the title "Keyring
// unavailable" and the session store's sentence; null while there is nothing to tell.
QVariant sessionNotKeptNotice(const SessionStore* sessionStore);

} // namespace oxa
