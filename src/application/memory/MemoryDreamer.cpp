/*
 * Works through the provider's proposals in order, checking each against an in-memory list of
 * active memories before writing to the store. MemoryDreamer::run makes a trial read, awaits the
 * provider, reads the list afresh and then applies one proposal per background step. DreamRun
 * changes its list after a write has succeeded, so a later proposal is judged by what the earlier
 * ones did. DreamState holds the rules, input, counters and list together for the coroutine and
 * its worker steps.
 */
#include "application/memory/MemoryDreamer.h"

#include "application/leakanalysis/BackgroundWork.h"

#include "support/Log.h"
#include "support/Text.h"

#include <fmt/format.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace oxa {

namespace {

using MutationOp = MemoryMutation::Operation;
using MutationEvidence = MemoryMutation::Evidence;
using ProvenanceSource = MemoryProvenance::Source;

// Lower-cased without regard to the locale, cut at everything that is not a letter, a mark or
// a digit, and joined by single spaces: case, punctuation and spacing do not matter.
std::string normalisedMemoryText(const std::string& text) {
    icu::UnicodeString lower = text::toUnicode(text);
    lower.toLower(icu::Locale::getRoot());
    icu::UnicodeString out;
    // A separator is only remembered here and written before the next kept character, so none
    // appears at either end: " Folds to 3-Bets! " becomes "folds to 3 bets".
    bool pendingSpace = false;
    for (int32_t i = 0; i < lower.length();) {
        const UChar32 c = lower.char32At(i);
        i += U16_LENGTH(c);
        if (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) {
            if (pendingSpace && !out.isEmpty()) out.append(UChar32(' '));
            pendingSpace = false;
            out.append(c);
        } else {
            pendingSpace = true;
        }
    }
    return text::toUTF8(out);
}

// Equal, or one inside the other; never for an empty side.
bool isSameMemoryText(const std::string& a, const std::string& b) {
    // The containment test works on characters, not whole words: "folds to 3 bet" counts as the
    // same text as "Folds to 3-bets often".
    const auto left = normalisedMemoryText(a);
    const auto right = normalisedMemoryText(b);
    if (left.empty() || right.empty()) return false;
    return left == right || left.find(right) != std::string::npos || right.find(left) != std::string::npos;
}

// The owner as the store compares it when a keyed memory replaces others.
bool isSameOwner(const UserMemory& a, const UserMemory& b) {
    if (a.ownership != b.ownership) return false;
    switch (a.ownership) {
    case MemoryOwnership::account: return true;
    case MemoryOwnership::scoped: return a.pokerIdentityID == b.pokerIdentityID && a.gameFormat == b.gameFormat;
    case MemoryOwnership::legacy: return a.heroUsername == b.heroUsername && a.pokerIdentityID == b.pokerIdentityID;
    }
    return false;
}

// Such memories are exempt from eviction in add and guarded by mayTouch.
bool isPlayerProvidedMemory(const UserMemory& memory) {
    return memory.provenance.source == ProvenanceSource::userStated || memory.provenance.source == ProvenanceSource::onboarding;
}

// An absent text stays absent, because update tells "no new value" from a value that was given.
std::optional<std::string> boundedMemoryText(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return MemoryDreamer::bounded(*text);
}

// The reasons a proposal is refused, as they are counted in the log (never with its text).
enum class DreamRefusal { belowFloor, belowKeyBar, emptyContent, dismissed, protectedMemory, noTarget, duplicate,
                     categoryFull, writeFailed };

const char* dreamRefusalName(DreamRefusal refusal) {
    switch (refusal) {
    case DreamRefusal::belowFloor: return "below_confidence_floor";
    case DreamRefusal::belowKeyBar: return "below_key_threshold";
    case DreamRefusal::emptyContent: return "empty_content";
    case DreamRefusal::dismissed: return "matches_dismissed_memory";
    case DreamRefusal::protectedMemory: return "out_of_reach";
    case DreamRefusal::noTarget: return "no_target";
    case DreamRefusal::duplicate: return "duplicate";
    case DreamRefusal::categoryFull: return "category_full";
    case DreamRefusal::writeFailed: return "write_failed";
    }
    return "unknown";
}

// Judges and applies proposals one by one. It keeps references to the dreamer, input and outcome,
// which must outlive it, and a list, working_, that mirrors the store as far as this run can see
// it. A method returns nothing when its proposal was applied and the reason when it was refused.
class DreamRun {
public:
    // The run's ownership is scoped when the scope names a poker identity and legacy otherwise. It
    // is never account, so mayTouch refuses account memories.
    DreamRun(const MemoryDreamer& dreamer, const MemorySynthesisInput& input, MemoryDreamOutcome& outcome)
        : dreamer_(dreamer), input_(input), outcome_(outcome),
          ownership_(input.scope && input.scope->pokerIdentityID ? MemoryOwnership::scoped : MemoryOwnership::legacy) {}

    // The active memories within the run's reach, newest update first.
    std::vector<UserMemory> reach() const {
        if (!input_.scope) {
            auto memories = dreamer_.repository->activeMemoriesForHero(input_.heroUsername);
            std::erase_if(memories, [](const UserMemory& m) { return m.ownership != MemoryOwnership::legacy; });
            return memories;
        }
        return dreamer_.repository->activeMemoriesForScope(input_.scope, std::nullopt);
    }

    void start(std::vector<UserMemory> working) {
        working_ = std::move(working);
        // Read once, so that all writes of a run carry the same date.
        now_ = dreamer_.now();
    }

    void apply(const MemoryMutation& proposal) {
        MemoryMutation bounded = proposal;
        // Trimmed here because bounded returns a short text with its outer spaces; content of
        // nothing but blanks must become empty for the checks in add, update and supersede.
        bounded.content = MemoryDreamer::bounded(text::trimWhitespaceNewlines(proposal.content));
        bounded.key = boundedMemoryText(proposal.key);
        bounded.structuredValue = boundedMemoryText(proposal.structuredValue);
        bounded.note = boundedMemoryText(proposal.note);
        const auto refusal = applyBounded(bounded);
        if (refusal) {
            ++outcome_.skipped;
            ++refusals_[*refusal];
        }
    }

    void logRefusals() const {
        if (refusals_.empty()) return;
        std::string counts;
        // The map is ordered by the enum, so the reasons appear in declaration order, for example
        // "2 duplicate, 1 category_full".
        for (const auto& [refusal, count] : refusals_)
            counts += fmt::format("{}{} {}", counts.empty() ? "" : ", ", count, dreamRefusalName(refusal));
        log::category("MemoryDreamer")->info("Skipped proposals: {}", counts);
    }

private:
    std::optional<DreamRefusal> applyBounded(const MemoryMutation& p) {
        switch (p.op) {
        case MutationOp::add: return add(p);
        case MutationOp::update: return update(p);
        case MutationOp::supersede: return supersede(p);
        case MutationOp::expire: return expire(p);
        case MutationOp::confirm: return confirm(p);
        }
        return DreamRefusal::noTarget;
    }

    // Stores a new memory by one of two paths. With a key it replaces the memory that holds the
    // key; without one it must be no duplicate and find room in its category. An empty key counts
    // as none.
    std::optional<DreamRefusal> add(const MemoryMutation& p) {
        const auto& config = dreamer_.config;
        if (p.confidence < config.confidenceFloor) return DreamRefusal::belowFloor;
        if (p.content.empty()) return DreamRefusal::emptyContent;
        if (isDismissed(p)) return DreamRefusal::dismissed;
        if (p.key && !p.key->empty()) {
            const auto existing = std::find_if(working_.begin(), working_.end(),
                                               [&](const UserMemory& m) { return m.key == p.key; });
            if (existing != working_.end() && !mayTouch(*existing, p)) return DreamRefusal::protectedMemory;
            // With the defaults, a confidence of 0.6 is enough for a memory without a key but not
            // for one with a key, which needs 0.75.
            if (p.confidence < config.structuredKeyHysteresis) return DreamRefusal::belowKeyBar;
            auto memory = newMemory(p, p.key);
            if (existing == working_.end()) {
                if (!write([&] { dreamer_.repository->upsertMemoryByKey(memory); })) return DreamRefusal::writeFailed;
                replaceKey(*p.key, std::move(memory));
                ++outcome_.added;
            } else {
                // Links the new memory to the one it replaces. The iterator must not be used after
                // replaceKey, which erases its element.
                memory.supersedesID = existing->id;
                const auto existingID = existing->id;
                if (!write([&] { dreamer_.repository->supersedeMemory(existingID, memory, now_); }))
                    return DreamRefusal::writeFailed;
                replaceKey(*p.key, std::move(memory));
                ++outcome_.updated;
            }
            return std::nullopt;
        }
        // Compares with the whole list, whatever the category, owner or key of the other memory.
        if (std::any_of(working_.begin(), working_.end(), [&](const UserMemory& m) { return isSameMemoryText(m.content, p.content); }))
            return DreamRefusal::duplicate;
        // Keyed and player-provided memories count towards the cap although they cannot be evicted
        // below, so a category can be full with no candidate to give way.
        const auto inCategory = std::count_if(working_.begin(), working_.end(), [&](const UserMemory& m) {
            return m.category == p.category && m.ownership == ownership_;
        });
        if (inCategory >= config.perCategoryCap) {
            std::vector<UserMemory> candidates;
            for (const auto& m : working_)
                if (m.category == p.category && m.ownership == ownership_ && !m.key && !isPlayerProvidedMemory(m))
                    candidates.push_back(m);
            // The least certain goes first, the older of two equally certain.
            std::stable_sort(candidates.begin(), candidates.end(), [](const UserMemory& a, const UserMemory& b) {
                if (a.confidence != b.confidence) return a.confidence < b.confidence;
                return a.createdAt < b.createdAt;
            });
            // A tie lets the newcomer in: if the weakest candidate has 0.5, a proposal at 0.5
            // evicts it and one at 0.49 is refused.
            if (candidates.empty() || p.confidence < candidates.front().confidence) return DreamRefusal::categoryFull;
            const auto evicted = candidates.front().id;
            if (!write([&] { dreamer_.repository->updateMemoryStatus(evicted, MemoryStatus::superseded, now_); }))
                return DreamRefusal::writeFailed;
            std::erase_if(working_, [&](const UserMemory& m) { return m.id == evicted; });
        }
        auto memory = newMemory(p, std::nullopt);
        if (!write([&] { dreamer_.repository->insertMemory(memory); })) return DreamRefusal::writeFailed;
        working_.push_back(std::move(memory));
        ++outcome_.added;
        return std::nullopt;
    }

    // Changes a memory in place, keeping its id and key; a key in the proposal only matters for
    // the dismissed check. Empty content or an absent structured value leaves the old one, while
    // confidence and provenance are replaced, so confidence may also fall.
    std::optional<DreamRefusal> update(const MemoryMutation& p) {
        auto* target = touchableTarget(p);
        if (!target) return DreamRefusal::noTarget;
        const double bar = target->key ? dreamer_.config.structuredKeyHysteresis : dreamer_.config.confidenceFloor;
        if (p.confidence < bar) return target->key ? DreamRefusal::belowKeyBar : DreamRefusal::belowFloor;
        if (isDismissed(p)) return DreamRefusal::dismissed;
        // Edited as a copy and moved into the list after the write, so a failed write leaves the
        // list as it was.
        UserMemory changed = *target;
        if (!p.content.empty()) changed.content = p.content;
        if (p.structuredValue) changed.structuredValue = p.structuredValue;
        changed.confidence = p.confidence;
        changed.provenance = provenance(p);
        changed.updatedAt = now_;
        changed.lastConfirmedAt = now_;
        if (!write([&] { dreamer_.repository->updateMemory(changed); })) return DreamRefusal::writeFailed;
        *target = std::move(changed);
        ++outcome_.updated;
        return std::nullopt;
    }

    std::optional<DreamRefusal> supersede(const MemoryMutation& p) {
        if (p.confidence < dreamer_.config.confidenceFloor) return DreamRefusal::belowFloor;
        auto* target = touchableTarget(p);
        if (!target) return DreamRefusal::noTarget;
        // Replacing a keyed memory, or giving a key to one without, both call for the stricter
        // bar.
        const bool keyed = target->key || p.key;
        if (keyed && p.confidence < dreamer_.config.structuredKeyHysteresis) return DreamRefusal::belowKeyBar;
        // Comes before the dismissed check, since retiring a memory brings no text back.
        if (p.content.empty()) return retire(*target);
        if (isDismissed(p)) return DreamRefusal::dismissed;
        // Without a key of its own the replacement inherits the target's, so the keyed fact stays
        // under the same key.
        auto memory = newMemory(p, p.key ? p.key : target->key);
        memory.supersedesID = target->id;
        // Copied because target points into working_, whose elements shift while erase_if runs.
        const auto targetID = target->id;
        if (!write([&] { dreamer_.repository->supersedeMemory(targetID, memory, now_); })) return DreamRefusal::writeFailed;
        // The store also retired every other active memory of this owner with the new key:
        // none of them may be confirmed or updated back to life later in the reply.
        std::erase_if(working_, [&](const UserMemory& m) {
            return m.id == targetID || (memory.key && !memory.key->empty() && m.key == memory.key && isSameOwner(m, memory));
        });
        working_.push_back(std::move(memory));
        ++outcome_.updated;
        return std::nullopt;
    }

    // Asks for the floor alone, even for a keyed target: with the defaults, 0.5 may expire a
    // memory that it could not update.
    std::optional<DreamRefusal> expire(const MemoryMutation& p) {
        if (p.confidence < dreamer_.config.confidenceFloor) return DreamRefusal::belowFloor;
        auto* target = touchableTarget(p);
        if (!target) return DreamRefusal::noTarget;
        return retire(*target);
    }

    // Superseded with nothing in its place; expiry has no counter of its own.
    std::optional<DreamRefusal> retire(const UserMemory& target) {
        // The reference leads into working_, so the id is copied before the erasing below moves
        // elements.
        const auto targetID = target.id;
        if (!write([&] { dreamer_.repository->supersedeMemory(targetID, std::nullopt, now_); }))
            return DreamRefusal::writeFailed;
        std::erase_if(working_, [&](const UserMemory& m) { return m.id == targetID; });
        ++outcome_.updated;
        return std::nullopt;
    }

    // Ignores the proposal's own confidence and text. Each confirmation adds 0.05 up to a limit of
    // 1.0: 0.45 becomes 0.50, and 0.98 becomes 1.0. The provenance stays as it was.
    std::optional<DreamRefusal> confirm(const MemoryMutation& p) {
        auto* target = touchableTarget(p);
        if (!target) return DreamRefusal::noTarget;
        UserMemory changed = *target;
        changed.lastConfirmedAt = now_;
        changed.updatedAt = now_;
        changed.confidence = std::min(target->confidence + 0.05, 1.0);
        if (!write([&] { dreamer_.repository->updateMemory(changed); })) return DreamRefusal::writeFailed;
        *target = std::move(changed);
        ++outcome_.confirmed;
        return std::nullopt;
    }

    // The memory a proposal names, when the run may change it.
    UserMemory* touchableTarget(const MemoryMutation& p) {
        // The pointer is valid until working_ next changes. A memory retired earlier in the reply
        // is no longer found, and a protected one gives null as well, so callers report both as
        // noTarget.
        if (!p.targetID) return nullptr;
        const auto found = std::find_if(working_.begin(), working_.end(),
                                        [&](const UserMemory& m) { return m.id == *p.targetID; });
        if (found == working_.end() || !mayTouch(*found, p)) return nullptr;
        return &*found;
    }

    // A run changes only memories of its own ownership, and what the player stated only on
    // the strength of something the player just said.
    bool mayTouch(const UserMemory& memory, const MemoryMutation& p) const {
        return memory.ownership == ownership_ && (!isPlayerProvidedMemory(memory) || p.evidence == MutationEvidence::recentUserStatement);
    }

    // A dismissed memory is never brought back by a proposal, whatever its evidence: only the
    // player can bring it back, by saving a note.
    bool isDismissed(const MemoryMutation& p) const {
        // A dismissed key blocks the proposal in every category, whereas dismissed text blocks it
        // only within its own. Empty content matches no text, so an update without new content can
        // be stopped here only by its key.
        for (const auto& dismissed : input_.suppressedMemories) {
            if (p.key && !p.key->empty() && dismissed.key == p.key) return true;
            if (dismissed.category != p.category) continue;
            if (isSameMemoryText(dismissed.content, p.content)) return true;
        }
        return false;
    }

    // A recent statement makes the memory userStated, which protects it from later proposals that
    // rest on other evidence. As mayTouch asks for the same evidence, an update cannot turn a
    // player-provided memory into a dreamed one.
    MemoryProvenance provenance(const MemoryMutation& p) const {
        return {p.evidence == MutationEvidence::recentUserStatement ? ProvenanceSource::userStated : ProvenanceSource::chatDreamed, p.note};
    }

    UserMemory newMemory(const MemoryMutation& p, std::optional<std::string> key) const {
        return UserMemory::forScope(input_.scope, input_.heroUsername, p.category, std::move(key), p.content,
                                    p.structuredValue, p.confidence, provenance(p), now_, now_, now_);
    }

    // Called after a successful write, so that the list holds a single entry for the key.
    void replaceKey(const std::string& key, UserMemory memory) {
        std::erase_if(working_, [&](const UserMemory& m) { return m.key == key; });
        working_.push_back(std::move(memory));
    }

    // A write that throws only skips its proposal; the error is dropped and the run goes on.
    template <class Write>
    static bool write(Write&& body) {
        // Callers return on false before they touch the list or a success counter. An exception
        // not derived from std::exception passes through and ends the run.
        try {
            body();
            return true;
        } catch (const std::exception& error) {
            log::category("MemoryDreamer")->warn("A memory write failed: {}", error.what());
            return false;
        }
    }

    const MemoryDreamer& dreamer_;
    const MemorySynthesisInput& input_;
    MemoryDreamOutcome& outcome_;
    MemoryOwnership ownership_;
    // Filled by start and then kept in step with each successful write; retired and evicted
    // memories leave it.
    std::vector<UserMemory> working_;
    Date now_;
    std::map<DreamRefusal, int64_t> refusals_;
};

} // namespace

// The limit is measured on the trimmed text: 1000 characters followed by five spaces come back
// unchanged, spaces included, while 1200 are cut to the first 1000 after trimming.
std::string MemoryDreamer::bounded(const std::string& text) {
    const auto trimmed = text::trimWhitespaceNewlines(text);
    if (text::graphemeCount(trimmed) <= textLimit) return text;
    return text::graphemePrefix(trimmed, textLimit);
}

namespace {

// A run's rules and what it has done, shared with the worker that reads and writes the store:
// it lives as long as the last of them, whoever goes first.
struct DreamState {
    // Members are initialised in the order of their declaration, so run must stay last: its
    // constructor reads input and keeps references to the other three. Those references also mean
    // that a copied or moved state would still refer to the old one.
    DreamState(MemoryDreamer dreamer_, MemorySynthesisInput input_)
        : dreamer(std::move(dreamer_)), input(std::move(input_)), run(dreamer, input, outcome) {}
    const MemoryDreamer dreamer;
    const MemorySynthesisInput input;
    MemoryDreamOutcome outcome;
    DreamRun run;
};

} // namespace

QCoro::Task<MemoryDreamOutcome> MemoryDreamer::run(MemorySynthesisInput input) const {
    // Copies the dreamer and the input, so a worker step depends on neither this object nor the
    // coroutine's frame.
    const auto state = std::make_shared<DreamState>(*this, input);
    // Every read and write waits on the account's one writer, which a long import may hold: they
    // run on a worker, one after the other, and the rules stay here. The store must be readable
    // before the coach is asked anything.
    // Each task is made apart from its co_await: no lambda may be a temporary across a suspension.
    auto readable = runInBackground([state] {
        (void)state->run.reach();
        return true;
    });
    co_await std::move(readable);
    const auto proposals = co_await provider->synthesize(input);
    MemoryDreamOutcome& outcome = state->outcome;
    // Set before the early return, so that an empty or stale reply still reports that the model
    // ran.
    outcome.proposed = static_cast<int64_t>(proposals.size());
    outcome.didRunModel = true;
    if (proposals.empty() || !shouldApply()) co_return outcome;
    auto started = runInBackground([state] {
        // Reads again instead of reusing the trial read, as the store may have changed while the
        // provider was working.
        state->run.start(state->run.reach());
        return true;
    });
    co_await std::move(started);
    for (const auto& proposal : proposals) {
        // What was applied before the run went stale stays in the store. The remaining proposals
        // are not counted as skipped, so the counters may add up to less than proposed.
        if (!shouldApply()) break;
        auto applied = runInBackground([state, proposal] {
            state->run.apply(proposal);
            return true;
        });
        // Awaiting each step before starting the next keeps the list and the counters in one
        // thread's hands at a time.
        co_await std::move(applied);
    }
    state->run.logRefusals();
    co_return outcome;
}

} // namespace oxa
