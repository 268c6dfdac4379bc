#pragma once

#include "support/OxaPlatform.h"

#include <string>
#include <string_view>

namespace oxa {

// The words copy uses for things of the operating system, per platform, so that a sentence
// is written once and takes the platform's word.
struct PlatformWording {
    OxaPlatform platform = currentOxaPlatform;

    std::string_view platformName() const;
    std::string_view deviceNoun() const;
    std::string thisDevice() const; // "this " + deviceNoun
    std::string_view settingsAppName() const;
    std::string openSettingsTitle() const; // "Open " + settingsAppName
    std::string_view fileManagerName() const;
    std::string_view revealInFileManagerTitle() const;
    std::string_view frontmostPhrase() const;
    std::string_view conversationShortcutLabel() const;

    // Compared by platform.
    friend bool operator==(const PlatformWording&, const PlatformWording&) = default;
};

// The product website's links, all built from one base.
namespace OXAPokerWebsite {

std::string_view baseURL();   // "https://oxapoker.com/"
std::string_view privacyURL(); // base + "privacy"
std::string_view termsURL();   // base + "terms"
std::string_view signUpURL();  // base + "sign-up/"

} // namespace OXAPokerWebsite

} // namespace oxa
