/*
 * Turns a preflight verdict into the prompt the player sees. `prompt` visits the verdict's variant
 * with `PromptOf`, which has one overload per alternative, so a new alternative does not compile
 * until it gets one. The texts come from `ImportWorkflowPresenter`; the names are copied from the
 * const verdict.
 */
#include "application/import/ImportPreflightPrompt.h"

#include "application/importsetup/ImportWorkflowPresenter.h"

namespace oxa {

namespace {

struct PromptOf {
    std::optional<ImportPreflightPrompt> operator()(const ImportPreflightStatus::Ready&) const { return std::nullopt; }

    std::optional<ImportPreflightPrompt> operator()(const ImportPreflightStatus::MissingHeroConfiguration&) const {
        // This verdict carries no names, so the prompt offers no switch and its committed name is
        // empty.
        return ImportPreflightPrompt{ImportWorkflowPresenter::missingHeroFeedback(), std::nullopt, std::nullopt, "",
                                     "missing_hero_configuration"};
    }

    std::optional<ImportPreflightPrompt> operator()(const ImportPreflightStatus::DetectedDifferentHero& status) const {
        auto hero = ImportWorkflowPresenter::detectedDifferentHeroPrompt(status.detectedHero, status.committedHero);
        return ImportPreflightPrompt{std::move(hero.feedback), status.detectedHero,
                                     std::move(hero.confirmationMessage), status.committedHero,
                                     "detected_different_hero"};
    }

    std::optional<ImportPreflightPrompt> operator()(const ImportPreflightStatus::NoMatchingHero& status) const {
        auto hero = ImportWorkflowPresenter::noMatchingHeroPrompt(status.detectedHeroes, status.committedHero,
                                                                  status.suggestedHero);
        // The suggestion may be absent; the prompt then has no name to switch to, yet still
        // carries the presenter's question and the committed name.
        return ImportPreflightPrompt{std::move(hero.feedback), status.suggestedHero,
                                     std::move(hero.confirmationMessage), status.committedHero, "no_matching_hero"};
    }
};

} // namespace

std::optional<ImportPreflightPrompt> prompt(const ImportPreflightStatus& status) {
    return std::visit(PromptOf{}, status.value);
}

} // namespace oxa
