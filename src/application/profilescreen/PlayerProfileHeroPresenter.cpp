/*
 * Turns a profile report into the card that states the player's style. The kind of style read
 * picks one of three headlines, and the same choice decides whether the body is the style's own
 * summary or the text for a read still forming. The pills are built separately from the snapshot
 * and the revision count, with the caller's current time used for the relative date.
 */
#include "application/profilescreen/PlayerProfileHeroPresenter.h"

#include "application/dashboard/StyleReadCopy.h"
#include "application/text/IntegerFormatter.h"
#include "application/text/PresentationDateFormatting.h"
#include "support/IndefiniteArticle.h"
#include "support/Text.h"

#include <fmt/format.h>

namespace oxa {

PlayerProfileHeroModel PlayerProfileHeroPresenter::present(const PlayerProfileReport& report, Date now) const {
    const PlayerProfileSnapshot& snapshot = report.current;
    const PlayerStyleDescriptor& style = snapshot.style;
    std::vector<std::string> texts;
    bool forming = false;
    // Each branch fills exactly three texts, because the loop below pairs them by index with three
    // tones. The outer texts carry their own spaces and full stop, so the segments join without
    // separators.
    if (style.kind.isArchetype()) {
        texts = {"You play like ", styleNounPhrase(style.title), "."};
    } else if (style.kind.fallbackID()) {
        texts = {"Your profile is not ", "one clear archetype", "."};
    } else {
        texts = {"Your style read is ", "still forming", "."};
        // Remembered for the body further down: an archetype and a fallback both show the style's
        // summary, and this case alone does not.
        forming = true;
    }
    // The middle segment, which names the result, is the one that stands out.
    const UXAccentTone tones[] = {UXAccentTone::neutral, UXAccentTone::positive, UXAccentTone::neutral};
    std::vector<UXHeadlineSegment> segments;
    for (size_t index = 0; index < texts.size(); ++index)
        segments.push_back(UXHeadlineSegment{static_cast<int64_t>(index), texts[index], tones[index]});
    return PlayerProfileHeroModel{pills(snapshot, report.revision.revisionCount, now), std::move(segments),
                                  forming ? PlayerProfileStyleReadCopy::formingBody(snapshot) : style.summary,
                                  helpContent};
}

std::vector<PlayerProfileHeroPillModel> PlayerProfileHeroPresenter::pills(const PlayerProfileSnapshot& snapshot,
                                                                          int64_t revisionCount, Date now) {
    std::vector<PlayerProfileHeroPillModel> result;
    result.push_back({"updated",
                      "Your style · updated " + PresentationDateFormatting::compactRelative(snapshot.generatedAt, now),
                      PlayerProfileTone::neutral});
    // The starting values are those of an early read, so that case changes nothing. Word and tone
    // are set together to keep the pill's text and colour in step.
    std::string word = "early";
    PlayerProfileTone tone = PlayerProfileTone::warning;
    switch (snapshot.readConfidence) {
    case PlayerProfileReadConfidence::early: break;
    case PlayerProfileReadConfidence::developing:
        word = "developing";
        tone = PlayerProfileTone::neutral;
        break;
    case PlayerProfileReadConfidence::confident:
        word = "confident";
        tone = PlayerProfileTone::positive;
        break;
    }
    result.push_back({"sample", IntegerFormatter::handCount(snapshot.handsAnalyzed) + " · " + word + " read", tone});
    // A count of 0 or 1 adds no pill, which also means the text needs no singular form.
    if (revisionCount >= 2)
        result.push_back({"revisions", fmt::format("{} updates", revisionCount), PlayerProfileTone::neutral});
    return result;
}

std::string PlayerProfileHeroPresenter::styleNounPhrase(std::string_view title) {
    const std::string lower = text::lowercased(title);
    // Checked first so that the article is not put before nothing. A title such as "Steady Reg"
    // becomes "a steady reg".
    if (lower.empty()) return "a player";
    return text::withIndefiniteArticle(lower);
}

} // namespace oxa
