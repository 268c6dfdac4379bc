#pragma once

#include "application/session/BrowserOpening.h"

namespace oxa {

// Opens pages in the player's default browser: through the desktop's own service where the
// window system offers one (which is xdg-open, or the OpenURI portal in a sandbox), else through
// xdg-open itself, as on a window system that opens no URLs (the offscreen one).
class DesktopBrowserOpener final : public BrowserOpening {
public:
    bool open(const std::string& url) override;
};

} // namespace oxa
