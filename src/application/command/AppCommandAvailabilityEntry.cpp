/*
 * Judges every command in the descriptor table against one state for one origin and returns a list
 * of entries. For each row a sample command is built field by field from the state, decoded, then
 * asked for its own availability, so the answer comes from the command's rules and not from a
 * second copy of them. A row with no usable sample gets a fixed reason instead. The values on
 * offer are looked up by command name, and the same lookup feeds the sample's choiceID. Nothing is
 * kept between calls.
 */
#include "application/command/AppCommandAvailabilityEntry.h"

#include "application/command/AppCommandAvailability.h"
#include "application/command/AppCommandMessages.h"
#include "application/command/AppState.h"
#include "support/Uuid.h"

namespace oxa {

namespace {

// The activity a command's row declares; none for a name outside the table.
CommandActivity declaredActivity(std::string_view name) {
    const AppCommandDescriptor* descriptor = AppCommandDescriptor::byName(name);
    return descriptor ? descriptor->activity : CommandActivity::none;
}

// Why a command cannot run while the activity its row declares is closed; none while it is open
// or when the row declares none.
std::optional<std::string_view> missingActivityReason(CommandActivity activity, const AppState& state) {
    using Reason = std::optional<std::string_view>;
    // There is no default label, so a new activity needs its own case here and in activityID;
    // without one it would fall through to "nothing missing".
    switch (activity) {
    case CommandActivity::lesson: return state.lesson ? Reason() : AppCommandAvailability::lessonRequired;
    case CommandActivity::drill: return state.drill ? Reason() : AppCommandAvailability::drillRequired;
    case CommandActivity::replay: return state.replay ? Reason() : AppCommandAvailability::replayRequired;
    case CommandActivity::practice: return state.play ? Reason() : AppCommandAvailability::practiceRequired;
    case CommandActivity::guidedReview:
        return state.guidedReview ? Reason() : AppCommandAvailability::guidedReviewRequired;
    case CommandActivity::none: break;
    }
    return std::nullopt;
}

// The sample value of one schema field; none when the state offers none and no probe can be
// made. Optional fields get no value.
enum class Sample { value, skip, noProbe };

Sample sampleFor(const std::string& field, std::string_view name, const AppState& state, AppCommandOrigin origin,
                 PlainDictionary& arguments) {
    // Returns Sample::value so that each branch below can store its argument and report success in
    // one expression.
    const auto put = [&](PlainValue value) {
        arguments.emplace(field, std::move(value));
        return Sample::value;
    };
    if (field == "activityID") {
        const auto id = AppCommandAvailabilityEntry::activityID(name, state);
        return id ? put(*id) : Sample::noProbe;
    }
    if (field == "stepID") {
        // Points at the step id of the activity the row declares. A closed activity leaves it null
        // and an open one may hold no step; both end in noProbe.
        const std::optional<std::string>* stepID = nullptr;
        const CommandActivity activity = declaredActivity(name);
        if (activity == CommandActivity::lesson && state.lesson) stepID = &state.lesson->stepID;
        if (activity == CommandActivity::drill && state.drill) stepID = &state.drill->stepID;
        return stepID && *stepID ? put(**stepID) : Sample::noProbe;
    }
    // Uses the first value on offer, so an open lesson with an empty choice list gives no probe,
    // just as a closed one does.
    if (field == "choiceID") {
        const auto choices = AppCommandAvailabilityEntry::choicesFor(name, state);
        return choices.empty() ? Sample::noProbe : put(choices.front().id);
    }
    if (field == "leakID") {
        // The leak being viewed wins over the list. With neither, a placeholder still fills the
        // field, so a missing leak alone does not push the command to the fallback reasons.
        if (state.deepDiveLeakID) return put(*state.deepDiveLeakID);
        return put(state.leakIDs.empty() ? std::string("leak") : state.leakIDs.front());
    }
    if (field == "accountID") {
        if (state.selectedPokerAccountID) return put(*state.selectedPokerAccountID);
        return put(state.pokerAccountChoices.empty() ? std::string("account") : state.pokerAccountChoices.front().id);
    }
    // Unlike leakID there is no placeholder: without session evidence the probe is abandoned and
    // fallbackAvailability gives the reason.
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
    // Asks for a change from the present state: silent gives "listen", any other state gives
    // "silent".
    if (field == "state") return put(state.participation == OxaParticipationState::silent ? "listen" : "silent");
    // Reached by optional fields and by names not handled above. The field is left out of the
    // arguments, and decode decides whether the command can do without it.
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
        // The fallback does not know the origin, so the coach's limit is applied here. For a
        // coach-barred replay command with no replay open, this replaces "Open a hand replay
        // first."
        if (origin == AppCommandOrigin::oxa && !probe && descriptor.policy != CommandPolicy::oxaAllowed)
            availability = CommandAvailability::unavailable(std::string(AppCommandMessages::coachCannotPress));
        // The entry points into the descriptor table, so the table must outlive it, and comparing
        // entries compares that address. Choices are filled in even when the command is
        // unavailable.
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
    // A declared but closed activity gives none at once; it does not fall back to the route's id.
    switch (declaredActivity(commandName)) {
    case CommandActivity::lesson: return state.lesson ? std::optional(state.lesson->attemptID) : std::nullopt;
    case CommandActivity::drill: return state.drill ? std::optional(state.drill->attemptID) : std::nullopt;
    case CommandActivity::replay: return state.replay ? std::optional(state.replay->activityID) : std::nullopt;
    case CommandActivity::practice: return state.play ? std::optional(state.play->sessionID) : std::nullopt;
    case CommandActivity::guidedReview:
        return state.guidedReview ? std::optional(state.guidedReview->sessionID) : std::nullopt;
    case CommandActivity::none: break;
    }
    // Commands that declare no activity, and names outside the table, target whatever the current
    // route has open.
    return state.routeActivityID();
}

std::optional<AppCommand> AppCommandAvailabilityEntry::probeCommand(const AppCommandDescriptor& descriptor,
                                                                    const AppState& state, AppCommandOrigin origin) {
    PlainDictionary arguments;
    // The first field without a sample ends the attempt, and the arguments gathered so far are
    // dropped.
    for (const auto& field : descriptor.argumentSchema.fields)
        if (sampleFor(field.name, descriptor.name, state, origin, arguments) == Sample::noProbe) return std::nullopt;
    try {
        return AppCommand::decode(descriptor.name, arguments);
    } catch (const AppCommandDecodingError&) {
        // Only a decoding error counts as "no probe"; other exceptions reach the caller.
        return std::nullopt;
    }
}

// Every path returns unavailable, so a command can be available only through a probe.
CommandAvailability AppCommandAvailabilityEntry::fallbackAvailability(const AppCommandDescriptor& descriptor,
                                                                      const AppState& state) {
    const std::string_view name = descriptor.name;
    const auto because = [](std::string_view reason) { return CommandAvailability::unavailable(std::string(reason)); };
    // Comes before the name checks, so they apply only when the declared activity is open or none
    // is declared. If the row declares drill, a closed drill gives "Open a drill first.", while an
    // open one without choices gives "There is no active drill question."
    if (const auto missing = missingActivityReason(descriptor.activity, state)) return because(*missing);
    if (name == "exit_activity") return because(AppCommandAvailability::noActivityOpen);
    if (name == "open_session_review") return because("Open a leak with session evidence first.");
    if (name == "select_lesson_choice") return because("There is no open check to answer.");
    if (name == "select_drill_choice") return because("There is no active drill question.");
    return because("Not available on this screen.");
}

} // namespace oxa
