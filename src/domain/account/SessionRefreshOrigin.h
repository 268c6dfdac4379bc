#pragma once

namespace oxa {

// Why a token refresh runs: `restore` is the one refresh at start-up after the session opened
// from the cache; `backgroundRefresh` is every other (an access token was missing, a call was
// answered 401). A successful refresh is applied as the authentication origin `restore` or
// `refresh` accordingly.
enum class SessionRefreshOrigin { restore, backgroundRefresh };

} // namespace oxa
