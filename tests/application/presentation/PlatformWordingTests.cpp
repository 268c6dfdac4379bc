/*
 * Checks the phrases that PlatformWording chooses for each platform, its fallback when no platform
 * is given, and the addresses built by OXAPokerWebsite. The platform is passed in explicitly, so
 * the wording of all three can be checked on a single machine.
 */
#include "application/presentation/PlatformWording.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(PlatformWording, WordsPerPlatform) {
    const struct {
        OxaPlatform platform;
        const char *device, *settings, *reveal, *frontmost, *shortcut;
    } cases[] = {
        {OxaPlatform::linux, "this computer", "Open System Settings", "Show in File Manager", "the active window", "Ctrl+K"},
        {OxaPlatform::macos, "this Mac", "Open System Settings", "Reveal in Finder", "frontmost", "⌘K"},
        {OxaPlatform::windows, "this computer", "Open Windows Settings", "Show in File Explorer", "the active window",
         "Ctrl+K"},
    };
    // The checks do not say which platform failed, but the expected and actual phrases in the
    // output usually tell.
    for (const auto& c : cases) {
        const PlatformWording wording{c.platform};
        EXPECT_EQ(wording.thisDevice(), c.device);
        EXPECT_EQ(wording.openSettingsTitle(), c.settings);
        EXPECT_EQ(wording.revealInFileManagerTitle(), c.reveal);
        EXPECT_EQ(wording.frontmostPhrase(), c.frontmost);
        EXPECT_EQ(wording.conversationShortcutLabel(), c.shortcut);
    }
    // A wording built without a platform is expected to be the Linux one.
    EXPECT_EQ(PlatformWording{}.platformName(), "Linux");
    EXPECT_EQ(PlatformWording{}.fileManagerName(), "file manager");
    EXPECT_EQ(oxaPlatformFromRaw("linux"), OxaPlatform::linux);
    EXPECT_EQ(rawValue(OxaPlatform::macos), "macos");
}

TEST(OXAPokerWebsite, LinksShareOneBase) {
    // Page names are appended directly to the base, so any separator has to be part of the base
    // itself. Only the sign-up address ends in a slash.
    const std::string_view base = OXAPokerWebsite::baseURL();
    EXPECT_EQ(OXAPokerWebsite::privacyURL(), std::string(base) + "privacy");
    EXPECT_EQ(OXAPokerWebsite::termsURL(), std::string(base) + "terms");
    EXPECT_EQ(OXAPokerWebsite::signUpURL(), std::string(base) + "sign-up/");
    EXPECT_TRUE(base.starts_with("https://"));
}

} // namespace
} // namespace oxa
