#pragma once

#include "application/session/BrowserOpening.h"

namespace oxa {

// Opens pages in the player's default browser (xdg-open, or the OpenURI portal in a sandbox).
class DesktopBrowserOpener final : public BrowserOpening {
public:
    bool open(const std::string& url) override;
};

} // namespace oxa
