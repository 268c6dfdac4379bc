#pragma once

#include <string>

namespace oxa {

// Opens a page in the player's own browser, which shares the sign-in the player may already
// have on the web. False when no browser could be started.
class BrowserOpening {
public:
    virtual ~BrowserOpening() = default;
    virtual bool open(const std::string& url) = 0;
};

} // namespace oxa
