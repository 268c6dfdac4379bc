/*
 * Turns an import's result into what is to be stored; both refusals come first, so the account can
 * be dereferenced below.
 */
#include "application/importsetup/ImportCommit.h"

namespace oxa {

std::optional<ImportCommit> ImportCommit::make(const ImportWorkflowResult& result, const AnalysisSelection& preferred) {
    if (result.summary.everyFileFailed()) return std::nullopt;
    if (!result.pokerIdentity) return std::nullopt;

    std::optional<std::filesystem::path> directory;
    if (result.source && !result.source->isSingleFile()) directory = result.source->url();

    std::optional<GameFormat> gameFormat = preferred.gameFormat;
    // The dashboard's format is consulted only if the preference names none; with neither, the
    // selection has no format.
    if (!gameFormat && result.snapshot && result.snapshot->scope) gameFormat = result.snapshot->scope->gameFormat;

    return ImportCommit{*result.pokerIdentity, std::move(directory),
                        AnalysisSelection(result.pokerIdentity->id, gameFormat)};
}

} // namespace oxa
