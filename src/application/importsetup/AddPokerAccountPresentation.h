#pragma once

#include "domain/identity/PokerSiteID.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The sheet that names a new poker account: its texts and whether the typed name can be used.
struct AddPokerAccountPresentation {
    std::string title;
    std::string placeholder;
    std::string explanation;
    std::optional<std::string> validationMessage; // why the name cannot be used
    std::optional<std::string> normalizedName;    // the name to store; absent when blank or refused

    // `existingLabels` are the labels the typed name must not repeat (the caller passes those
    // of the same site).
    static AddPokerAccountPresentation make(PokerSiteID site, const std::string& name,
                                            const std::vector<std::string>& existingLabels);

    friend bool operator==(const AddPokerAccountPresentation&, const AddPokerAccountPresentation&) = default;
};

// {"title", "placeholder", "explanation", "validationMessage"?, "normalizedName"?}
void to_json(Json& json, const AddPokerAccountPresentation& presentation);

} // namespace oxa
