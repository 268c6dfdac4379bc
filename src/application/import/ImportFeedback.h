#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The user-facing report of an import: how the panel is coloured, a headline, plain sentences,
// the raw warning and error lines, and whether a spinner belongs beside it.
struct ImportFeedback {
    enum class Tone { info, success, warning, error };

    Tone tone = Tone::info;
    std::string title;
    std::string message;
    std::vector<std::string> details;
    bool showsProgress = false;

    friend bool operator==(const ImportFeedback&, const ImportFeedback&) = default;
};

std::string_view rawValue(ImportFeedback::Tone tone);
std::optional<ImportFeedback::Tone> importFeedbackToneFromRaw(std::string_view raw);

// The kind of import, which selects titles and sentences.
enum class ImportOperation { directoryScan, singleFileImport };

namespace importOperation {
std::string_view failureTitle(ImportOperation operation);
std::string_view attentionTitle(ImportOperation operation);
std::string_view successTitle(ImportOperation operation);
std::string_view handsAddedTitle(ImportOperation operation);
} // namespace importOperation

} // namespace oxa
