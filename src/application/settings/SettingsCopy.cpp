/*
 * Builds the longer texts of the Settings screen: the memory section's starting model, the
 * confirmation alerts and the feedback after a folder change was declined. The functions only
 * assemble values from their arguments; showing an alert and acting on the answer is left to the
 * caller. Texts that mention the device take its wording from PlatformWording.
 */
#include "application/settings/SettingsCopy.h"

#include "application/presentation/PlatformWording.h"

namespace oxa {

namespace SettingsScreenCopy {

// Leaves learningDescription empty, so the caller has to fill it once the device is known.
SettingsMemoryModel defaultMemoryModel() {
    SettingsMemoryModel model;
    model.header = {PresentationIcon::brain, "Memory",
                    "What OXA has learned about you — from your answers, your play, and your chats. OXA uses these "
                    "to coach you. Removing one makes OXA forget it."};
    model.learningIcon = PresentationIcon::sparkles;
    model.memoryItemIcon = PresentationIcon::lightbulb;
    model.forgetIcon = PresentationIcon::x;
    model.clearAllIcon = PresentationIcon::trash2;
    model.retryIcon = PresentationIcon::refreshCW;
    model.learningLabel = "Let OXA learn from your chats";
    model.forgetLabel = "Forget this";
    model.clearAllLabel = "Clear all memory";
    model.emptyMessage = "OXA hasn't learned anything about you yet. It fills in when you ask OXA to remember "
                         "something, and from chats when learning is on.";
    model.errorTitle = "Something went wrong with your memory.";
    model.retryTitle = retryTitle;
    return model;
}

} // namespace SettingsScreenCopy

namespace SettingsConfirmationCopy {

// Gives only three of the Alert's fields, so the cancel title stays empty, which stands for
// "Cancel", and the alert counts as destructive.
Alert removePokerAccount(const std::string& label, OxaPlatform platform) {
    return {"Remove poker account?",
            "This deletes the imported hands, sessions, leaks, drills, profile, and OXA memory of " + label +
                " from " + PlatformWording{platform}.thisDevice() +
                ". Your hand-history files and Academy progress are not affected.",
            "Remove " + label};
}

// Both buttons name their folder: with "A" watched and "B" added they read "Use B" and "Keep A".
// The last value turns off isDestructive, which is true by default.
Alert replaceImportFolder(const std::string& label, const std::string& currentFolder, const std::string& newFolder) {
    return {"Change the folder of " + label + "?",
            label + " already watches the folder " + currentFolder + ". Use " + newFolder +
                " instead? OXAPoker then imports its hands and watches it for new ones; hands saved to " +
                currentFolder + " from then on are not imported.",
            "Use " + newFolder, "Keep " + currentFolder, false};
}

// The counterpart of replaceImportFolder for the answer that keeps the current folder, taking the
// same arguments in the same order.
ImportFeedback keptImportFolder(const std::string& label, const std::string& currentFolder,
                                const std::string& newFolder) {
    return {ImportFeedback::Tone::info, "Folder not changed",
            label + " still watches the folder " + currentFolder + ". Nothing was imported from " + newFolder + ".",
            {}, false};
}

// Takes no account label, since the deletion covers every poker account on the device that belongs
// to the signed-in account.
Alert deleteLocalData(OxaPlatform platform) {
    return {"Delete local OXAPoker data?",
            "This permanently deletes this account's OXAPoker data and settings from " +
                PlatformWording{platform}.thisDevice() +
                ", including every poker account and its hands, and signs you out. Original hand-history files and "
                "folders you selected stay untouched.",
            "Delete data"};
}

} // namespace SettingsConfirmationCopy

} // namespace oxa
