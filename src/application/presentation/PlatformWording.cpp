/*
 * Looks up the operating system's own terms for the platform held in a PlatformWording, and
 * supplies the website links. Each accessor goes through wordsFor, which returns one shared row of
 * words per platform. The plain words are views of string literals, while thisDevice and
 * openSettingsTitle join words and so return new strings.
 */
#include "application/presentation/PlatformWording.h"

namespace oxa {

namespace {

// The rows below are filled by position and all fields have the same type, so two swapped words
// would still compile.
struct Words {
    std::string_view platformName, deviceNoun, settingsAppName, fileManagerName, revealInFileManagerTitle,
        frontmostPhrase, conversationShortcutLabel;
};

const Words& wordsFor(OxaPlatform platform) {
    // Static rows outlive the call, which makes returning a reference valid.
    static const Words macos{"macOS", "Mac", "System Settings", "Finder", "Reveal in Finder", "frontmost", "⌘K"};
    static const Words windows{"Windows",       "computer",        "Windows Settings",         "File Explorer",
                               "Show in File Explorer", "the active window", "Ctrl+K"};
    static const Words linux{"Linux",    "computer",          "System Settings", "file manager", "Show in File Manager",
                             "the active window", "Ctrl+K"};
    // Without a default label, compilers that check switches can warn when a platform is added and
    // not handled. A value outside the enum gets the Linux words.
    switch (platform) {
    case OxaPlatform::macos: return macos;
    case OxaPlatform::windows: return windows;
    case OxaPlatform::linux: return linux;
    }
    return linux;
}

} // namespace

std::string_view PlatformWording::platformName() const { return wordsFor(platform).platformName; }
std::string_view PlatformWording::deviceNoun() const { return wordsFor(platform).deviceNoun; }
std::string PlatformWording::thisDevice() const { return "this " + std::string(deviceNoun()); }
std::string_view PlatformWording::settingsAppName() const { return wordsFor(platform).settingsAppName; }
std::string PlatformWording::openSettingsTitle() const { return "Open " + std::string(settingsAppName()); }
std::string_view PlatformWording::fileManagerName() const { return wordsFor(platform).fileManagerName; }
std::string_view PlatformWording::revealInFileManagerTitle() const {
    return wordsFor(platform).revealInFileManagerTitle;
}
std::string_view PlatformWording::frontmostPhrase() const { return wordsFor(platform).frontmostPhrase; }
std::string_view PlatformWording::conversationShortcutLabel() const {
    return wordsFor(platform).conversationShortcutLabel;
}

namespace OXAPokerWebsite {

// The links are constants: a fixed, valid base with fixed path components.
std::string_view baseURL() { return "https://oxapoker.com/"; }
// Each link is a complete literal, so a change to the base must be repeated in each of them.
std::string_view privacyURL() { return "https://oxapoker.com/privacy"; }
std::string_view termsURL() { return "https://oxapoker.com/terms"; }
std::string_view signUpURL() { return "https://oxapoker.com/sign-up/"; }

} // namespace OXAPokerWebsite

} // namespace oxa
