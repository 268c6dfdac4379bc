/*
 * Holds the data of the Settings screen as nested plain structs: small row and header models, one
 * model per section, and SettingsScreenModel around them all. The structs carry texts, icons and
 * actions but not the positions of the switches, which settingsScreenJson receives separately as
 * SettingsControlStates. Because the structs own their strings and lists, a model can be copied
 * and kept for comparison. Defaults fill in icons and some actions, while texts start empty and
 * must be set by whoever builds the model.
 */
#pragma once

#include "application/presentation/PresentationIcon.h"
#include "application/settings/AppTextSize.h"
#include "application/settings/SettingsAction.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The plain values the Settings screen is drawn from. Each has value equality, so a screen can
// compare the previous model with the new one, and a JSON form for the views.

struct SettingsGroupHeaderModel {
    PresentationIcon icon = PresentationIcon::slidersHorizontal;
    std::string title;
    // None means the header has no second line, which is distinct from an empty text.
    std::optional<std::string> subtitle;

    // The label of the card's help button: "Help with " + title.
    std::string helpAccessibilityLabel() const { return "Help with " + title; }

    friend bool operator==(const SettingsGroupHeaderModel&, const SettingsGroupHeaderModel&) = default;
};

// Serves the account section and also the privacy section's data location. The coach gets an
// element for the row's button only when both actionTitle and action are set.
struct SettingsAccountRowModel {
    std::string id;
    PresentationIcon icon = PresentationIcon::userRound;
    std::string label;
    std::string value; // the row's value text
    std::optional<std::string> actionTitle;
    std::optional<SettingsAction> action; // no button without one

    // The button's icon, with its action.
    std::optional<PresentationIcon> actionIcon() const {
        // The oxa:: is needed: inside the struct the member `icon` hides the free function of that
        // name.
        return action ? std::optional<PresentationIcon>(oxa::icon(*action)) : std::nullopt;
    }
    friend bool operator==(const SettingsAccountRowModel&, const SettingsAccountRowModel&) = default;
};

// Describes the field only; the text being edited is not part of the model, so typing does not
// make two models differ.
struct SettingsTextFieldRowModel {
    std::string id;
    PresentationIcon icon = PresentationIcon::tag;
    std::string label;
    std::string placeholder;

    friend bool operator==(const SettingsTextFieldRowModel&, const SettingsTextFieldRowModel&) = default;
};

// Why an edited text field is committed.
enum class SettingsTextFieldCommitReason { pausedTyping, leftField };

// A switch row; its on/off state is bound by the section, not carried here.
struct SettingsToggleRowModel {
    std::string id;
    PresentationIcon icon = PresentationIcon::slidersHorizontal;
    std::string label;
    std::string description;

    friend bool operator==(const SettingsToggleRowModel&, const SettingsToggleRowModel&) = default;
};

// Has the same fields as a switch row but is a type of its own, for a control that is not a
// switch. The current choice is not carried here.
struct SettingsControlRowModel {
    std::string id;
    PresentationIcon icon = PresentationIcon::slidersHorizontal;
    std::string label;
    std::string description;

    friend bool operator==(const SettingsControlRowModel&, const SettingsControlRowModel&) = default;
};

// Unlike the other row models it has no id. modifierWarning is none when there is nothing to warn
// about.
struct SettingsHotkeyRowModel {
    PresentationIcon icon = PresentationIcon::slidersHorizontal;
    std::string label;
    std::string description;
    std::optional<std::string> modifierWarning;

    friend bool operator==(const SettingsHotkeyRowModel&, const SettingsHotkeyRowModel&) = default;
};

// Stores the size alone and derives the label from it. Which option is current is not known here;
// settingsScreenJson adds that as the "selected" fact.
struct SettingsTextSizeOption {
    AppTextSize size = AppTextSize::standard;

    // "Small", "Standard", "Large".
    std::string label() const;

    friend bool operator==(const SettingsTextSizeOption&, const SettingsTextSizeOption&) = default;
};

// The action is not optional, so a link built without one opens the docs. The icon is a field of
// its own and does not follow from the action, as it does for an account row's button.
struct SettingsFooterLinkModel {
    std::string id;
    PresentationIcon icon = PresentationIcon::circleHelp;
    std::string title;
    SettingsAction action = SettingsAction::openDocs;
    bool isAccent = false;

    friend bool operator==(const SettingsFooterLinkModel&, const SettingsFooterLinkModel&) = default;
};

struct SettingsAccountModel {
    SettingsGroupHeaderModel header;
    // Order matters beyond display: settingsScreenJson pairs these rows with their encoded form by
    // index.
    std::vector<SettingsAccountRowModel> rows;
    SettingsTextFieldRowModel displayNameField;

    friend bool operator==(const SettingsAccountModel&, const SettingsAccountModel&) = default;
};

struct SettingsAppearanceModel {
    SettingsGroupHeaderModel header;
    PresentationIcon textSizeIcon = PresentationIcon::slidersHorizontal;
    std::string textSizeLabel;
    // One entry per size on offer, in the order written to the JSON; an empty list simply yields
    // no size elements.
    std::vector<SettingsTextSizeOption> textSizes;

    friend bool operator==(const SettingsAppearanceModel&, const SettingsAppearanceModel&) = default;
};

// Carries only the heading; nothing about the individual sources is in the screen model.
struct SettingsSourcesModel {
    SettingsGroupHeaderModel header;

    friend bool operator==(const SettingsSourcesModel&, const SettingsSourcesModel&) = default;
};

// Of the four controls, only the two switches get coach elements in settingsScreenJson; the
// microphone picker and the hotkey recorder get none.
struct SettingsOxaModel {
    SettingsGroupHeaderModel header;
    SettingsToggleRowModel liveModeToggle;
    SettingsControlRowModel microphonePicker;
    SettingsToggleRowModel hotkeyToggle;
    SettingsHotkeyRowModel hotkeyRecorder;

    friend bool operator==(const SettingsOxaModel&, const SettingsOxaModel&) = default;
};

// The icon defaults equal those that defaultMemoryModel sets, but the texts do not have defaults,
// so a model built directly has blank labels.
struct SettingsMemoryModel {
    SettingsGroupHeaderModel header;
    PresentationIcon learningIcon = PresentationIcon::sparkles;
    PresentationIcon memoryItemIcon = PresentationIcon::lightbulb;
    PresentationIcon forgetIcon = PresentationIcon::x;
    PresentationIcon clearAllIcon = PresentationIcon::trash2;
    PresentationIcon retryIcon = PresentationIcon::refreshCW;
    std::string learningLabel;
    // Not filled by defaultMemoryModel, since its wording depends on the device.
    std::string learningDescription;
    std::string forgetLabel;
    std::string clearAllLabel;
    std::string emptyMessage;
    std::string errorTitle;
    std::string retryTitle;

    friend bool operator==(const SettingsMemoryModel&, const SettingsMemoryModel&) = default;
};

// Each link is split into an action and a title, and settingsScreenJson joins the two into one
// button element.
struct SettingsPrivacyModel {
    SettingsGroupHeaderModel header;
    SettingsToggleRowModel crashReportingToggle;
    SettingsToggleRowModel usageAnalyticsToggle;
    SettingsAccountRowModel dataLocation;
    SettingsAction policyAction = SettingsAction::openPrivacyPolicy;
    SettingsAction termsAction = SettingsAction::openTerms;
    std::string policyLinkTitle;
    std::string termsLinkTitle;

    friend bool operator==(const SettingsPrivacyModel&, const SettingsPrivacyModel&) = default;
};

struct SettingsLocalDataDeletionModel {
    SettingsGroupHeaderModel header;
    std::string body;
    std::string buttonTitle;
    // While true, the coach element of the delete button is written as unavailable.
    bool isDeleting = false;
    SettingsAction action = SettingsAction::deleteLocalData;
    PresentationIcon actionIcon = PresentationIcon::trash2;

    friend bool operator==(const SettingsLocalDataDeletionModel&, const SettingsLocalDataDeletionModel&) = default;
};

// The version is ready-made text, and the links are matched with their encoded form by index.
struct SettingsFooterModel {
    std::string appVersionText;
    std::vector<SettingsFooterLinkModel> links;

    friend bool operator==(const SettingsFooterModel&, const SettingsFooterModel&) = default;
};

// The member names are also the section keys that settingsScreenJson looks up, such as
// "localDataDeletion". Renaming one means changing its encoder list and those lookups together.
struct SettingsScreenModel {
    SettingsAccountModel account;
    SettingsAppearanceModel appearance;
    SettingsSourcesModel sources;
    SettingsOxaModel oxa;
    SettingsMemoryModel memory;
    SettingsPrivacyModel privacy;
    SettingsLocalDataDeletionModel localDataDeletion;
    SettingsFooterModel footer;

    // Compares member by member through all sections, so a single changed text anywhere makes two
    // screens unequal.
    friend bool operator==(const SettingsScreenModel&, const SettingsScreenModel&) = default;
};

// Written as its raw value; screen models are never read back.
void to_json(Json& json, const AppTextSize& size);
// These overloads live in the models' own namespace so that argument-dependent lookup finds them
// when a model, or a list of models, is converted to Json.
void to_json(Json& json, const SettingsGroupHeaderModel& model);
void to_json(Json& json, const SettingsAccountRowModel& model);
void to_json(Json& json, const SettingsTextFieldRowModel& model);
void to_json(Json& json, const SettingsToggleRowModel& model);
void to_json(Json& json, const SettingsControlRowModel& model);
void to_json(Json& json, const SettingsHotkeyRowModel& model);
// {"size", "label"}
void to_json(Json& json, const SettingsTextSizeOption& model);
void to_json(Json& json, const SettingsFooterLinkModel& model);
void to_json(Json& json, const SettingsAccountModel& model);
void to_json(Json& json, const SettingsAppearanceModel& model);
void to_json(Json& json, const SettingsSourcesModel& model);
void to_json(Json& json, const SettingsOxaModel& model);
void to_json(Json& json, const SettingsMemoryModel& model);
void to_json(Json& json, const SettingsPrivacyModel& model);
void to_json(Json& json, const SettingsLocalDataDeletionModel& model);
void to_json(Json& json, const SettingsFooterModel& model);
// The entry point for a whole screen: settingsScreenJson uses it when it initialises its Json from
// the model.
void to_json(Json& json, const SettingsScreenModel& model);

} // namespace oxa
