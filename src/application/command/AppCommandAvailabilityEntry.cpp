#include "application/command/AppCommandAvailabilityEntry.h"

#include "application/command/AppCommandAvailability.h"
#include "application/command/AppCommandMessages.h"
#include "application/command/AppState.h"
#include "support/Uuid.h"

namespace oxa {

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool isPracticeCommand(std::string_view name) {
    return contains(name, "practice") || name == "deal_next_hand" || name == "choose_play_action";
}

bool isGuidedReviewCommand(std::string_view name) {
    return name == "next_evidence_hand" || name == "explain_marked_decision";
}

// The sample value of one schema field; none when the state offers none and no probe can be
// made. Optional fields get no value.
enum class Sample { value, skip, noProbe };

Sample sampleFor(const std::string& field, std::string_view name, const AppState& state, AppCommandOrigin origin,
                 PlainDictionary& arguments) {
    const auto put = [&](PlainValue value) {
        arguments.emplace(field, std::move(value));
        return Sample::value;
    };
    if (field == "activityID") {
        const auto id = AppCommandAvailabilityEntry::activityID(name, state);
        return id ? put(*id) : Sample::noProbe;
    }
    if (field == "stepID") {
        const std::optional<std::string>* stepID = nullptr;
        if (contains(name, "lesson")) {
            if (state.lesson) stepID = &state.lesson->stepID;
        } else if (state.drill) {
            stepID = &state.drill->stepID;
        }
        return stepID && *stepID ? put(**stepID) : Sample::noProbe;
    }
    if (field == "choiceID") {
        const auto choices = AppCommandAvailabilityEntry::choicesFor(name, state);
        return choices.empty() ? Sample::noProbe : put(choices.front().id);
    }
    if (field == "leakID") {
        if (state.deepDiveLeakID) return put(*state.deepDiveLeakID);
        return put(state.leakIDs.empty() ? std::string("leak") : state.leakIDs.front());
    }
    if (field == "accountID") {
        if (state.selectedPokerAccountID) return put(*state.selectedPokerAccountID);
        return put(state.pokerAccountChoices.empty() ? std::string("account") : state.pokerAccountChoices.front().id);
    }
    if (field == "sessionID")
        return state.deepDiveSessionIDs.empty() ? Sample::noProbe : put(state.deepDiveSessionIDs.front());
    if (field == "handID") return put(state.replay ? state.replay->handID : Uuid::random().string());
    if (field == "chapterID")
        return put(state.academyChapterIDs.empty() ? std::string("chapter") : state.academyChapterIDs.front());
    if (field == "memoryID") return put(Uuid::random().string());
    if (field == "text") return put("note");
    if (field == "tab") return put("dashboard");
    if (field == "format") return put("cash");
    if (field == "direction") return put("next");
    if (field == "step") return put(state.replay ? state.replay->step : int64_t{0});
    if (field == "speed") return put("1x");
    // The coach may turn a switch off but never give a consent by turning it on.
    if (field == "enabled") return put(origin == AppCommandOrigin::player);
    if (field == "size") return put("standard");
    if (field == "state") return put(state.participation == OxaParticipationState::silent ? "listen" : "silent");
    return Sample::skip;
}

} // namespace

std::vector<AppCommandAvailabilityEntry> AppCommandAvailabilityEntry::entries(const AppState& state,
                                                                             AppCommandOrigin origin) {
    std::vector<AppCommandAvailabilityEntry> entries;
    entries.reserve(AppCommandDescriptor::all().size());
    for (const auto& descriptor : AppCommandDescriptor::all()) {
        const auto probe = probeCommand(descriptor, state, origin);
        CommandAvailability availability = probe ? probe->availability(state, origin)
                                                 : fallbackAvailability(descriptor, state);
        if (origin == AppCommandOrigin::oxa && !probe && descriptor.policy != CommandPolicy::oxaAllowed)
            availability = CommandAvailability::unavailable(std::string(AppCommandMessages::coachCannotPress));
        entries.push_back({&descriptor, std::move(availability), choicesFor(descriptor.name, state)});
    }
    return entries;
}

std::vector<CommandChoice> AppCommandAvailabilityEntry::choicesFor(std::string_view commandName,
                                                                   const AppState& state) {
    if (commandName == "open_leak" || commandName == "start_drill" || commandName == "open_lesson_for_leak" ||
        commandName == "await_retest")
        return state.leakChoices;
    if (commandName == "select_lesson_choice") return state.lesson ? state.lesson->choices : std::vector<CommandChoice>{};
    if (commandName == "select_drill_choice") return state.drill ? state.drill->choices : std::vector<CommandChoice>{};
    if (commandName == "choose_play_action") return state.play ? state.play->choices : std::vector<CommandChoice>{};
    if (commandName == "select_poker_account") return state.pokerAccountChoices;
    return {};
}

std::optional<std::string> AppCommandAvailabilityEntry::activityID(std::string_view commandName,
                                                                   const AppState& state) {
    if (contains(commandName, "lesson")) return state.lesson ? std::optional(state.lesson->attemptID) : std::nullopt;
    if (contains(commandName, "drill")) return state.drill ? std::optional(state.drill->attemptID) : std::nullopt;
    if (commandName.starts_with("replay"))
        return state.replay ? std::optional(state.replay->activityID) : std::nullopt;
    if (isPracticeCommand(commandName)) return state.play ? std::optional(state.play->sessionID) : std::nullopt;
    if (isGuidedReviewCommand(commandName))
        return state.guidedReview ? std::optional(state.guidedReview->sessionID) : std::nullopt;
    return state.routeActivityID();
}

std::optional<AppCommand> AppCommandAvailabilityEntry::probeCommand(const AppCommandDescriptor& descriptor,
                                                                    const AppState& state, AppCommandOrigin origin) {
    PlainDictionary arguments;
    for (const auto& field : descriptor.argumentSchema.fields)
        if (sampleFor(field.name, descriptor.name, state, origin, arguments) == Sample::noProbe) return std::nullopt;
    try {
        return AppCommand::decode(descriptor.name, arguments);
    } catch (const AppCommandDecodingError&) {
        return std::nullopt;
    }
}

CommandAvailability AppCommandAvailabilityEntry::fallbackAvailability(const AppCommandDescriptor& descriptor,
                                                                      const AppState& state) {
    const std::string_view name = descriptor.name;
    const auto because = [](std::string_view reason) { return CommandAvailability::unavailable(std::string(reason)); };
    if (contains(name, "lesson") && !state.lesson) return because(AppCommandAvailability::lessonRequired);
    if (contains(name, "drill") && !state.drill) return because(AppCommandAvailability::drillRequired);
    if (name.starts_with("replay") && !state.replay) return because(AppCommandAvailability::replayRequired);
    if (isPracticeCommand(name) && !state.play) return because(AppCommandAvailability::practiceRequired);
    if (isGuidedReviewCommand(name) && !state.guidedReview)
        return because(AppCommandAvailability::guidedReviewRequired);
    if (name == "exit_activity") return because(AppCommandAvailability::noActivityOpen);
    if (name == "open_session_review") return because("Open a leak with session evidence first.");
    if (name == "select_lesson_choice") return because("There is no open check to answer.");
    if (name == "select_drill_choice") return because("There is no active drill question.");
    return because("Not available on this screen.");
}

} // namespace oxa
