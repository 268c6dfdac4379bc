/*
 * Turns a command's declared argument list into both a decoder and an encoder. decode checks the
 * reader's keys, creates an empty case and calls read for each entry of Case::arguments(), while
 * argumentValues runs write over the same tuple into a dictionary. The member's static type picks
 * the branch at compile time, and enumerations are parsed through the caseFromRaw overloads.
 */
#pragma once

// How a command case reads its arguments from a reader and writes them back: both walk the
// case's argument list, so the two directions cannot drift apart. Used by the descriptor table
// and by AppCommand::argumentValues.

#include "application/command/AppCommand.h"
#include "application/command/AppCommandArgumentReader.h"

#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace oxa::appcommandcoding {

// The pointer parameter is never dereferenced. It exists so that overload resolution can pick the
// parser by enumeration type, because overloads cannot differ by return type alone. An enumeration
// without an overload does not compile as an argument.
inline std::optional<AppTab> caseFromRaw(std::string_view raw, AppTab*) { return appTabFromRaw(raw); }
inline std::optional<GameFormat> caseFromRaw(std::string_view raw, GameFormat*) { return gameFormatFromRaw(raw); }
inline std::optional<PokerChoiceID> caseFromRaw(std::string_view raw, PokerChoiceID*) {
    return pokerChoiceIDFromRaw(raw);
}
inline std::optional<ReplayStepDirection> caseFromRaw(std::string_view raw, ReplayStepDirection*) {
    return replayStepDirectionFromRaw(raw);
}
inline std::optional<ReplayPlaybackSpeed> caseFromRaw(std::string_view raw, ReplayPlaybackSpeed*) {
    return replayPlaybackSpeedFromRaw(raw);
}
inline std::optional<AppTextSize> caseFromRaw(std::string_view raw, AppTextSize*) {
    // The sizes are listed by hand, so a new size is refused here until it is added, even though
    // write would already store it.
    for (AppTextSize size : {AppTextSize::small, AppTextSize::standard, AppTextSize::large})
        if (rawValue(size) == raw) return size;
    return std::nullopt;
}
inline std::optional<OxaParticipationState> caseFromRaw(std::string_view raw, OxaParticipationState*) {
    return oxaParticipationStateFromRaw(raw);
}

template <class Case, class Member>
void read(const AppCommandArgumentReader& reader, const AppCommandArgument<Case, Member>& argument, Case& command) {
    Member& member = command.*argument.member;
    if constexpr (std::is_same_v<Member, std::string>) {
        member = reader.string(argument.key);
    } else if constexpr (std::is_same_v<Member, std::optional<std::string>>) {
        member = reader.optionalString(argument.key);
    } else if constexpr (std::is_same_v<Member, int64_t>) {
        member = reader.integer(argument.key);
    } else if constexpr (std::is_same_v<Member, std::optional<int64_t>>) {
        member = reader.optionalInteger(argument.key);
    } else if constexpr (std::is_same_v<Member, bool>) {
        member = reader.boolean(argument.key);
    } else {
        // The condition depends on Member, so it is checked only when a case declares an argument
        // whose type none of the branches above took.
        static_assert(std::is_enum_v<Member>, "an argument is a string, an integer, a boolean or an enumeration");
        member = reader.value<Member>(argument.key,
                                      [](std::string_view raw) { return caseFromRaw(raw, static_cast<Member*>(nullptr)); });
    }
}

template <class Case, class Member>
void write(PlainDictionary& dictionary, const AppCommandArgument<Case, Member>& argument, const Case& command) {
    const Member& member = command.*argument.member;
    const std::string key(argument.key);
    if constexpr (std::is_same_v<Member, std::optional<std::string>> || std::is_same_v<Member, std::optional<int64_t>>) {
        // An absent optional leaves its key out altogether instead of storing an empty value.
        if (member) dictionary.emplace(key, *member);
    } else if constexpr (std::is_enum_v<Member>) {
        dictionary.emplace(key, rawValue(member));
    } else {
        dictionary.emplace(key, member);
    }
}

// Validates the keys, then reads the case's arguments in order.
template <class Case>
AppCommand decode(const AppCommandArgumentReader& reader) {
    reader.validate();
    Case command{};
    // The comma fold runs left to right, so a reader that throws on one argument stops before the
    // later ones. For a case without arguments the fold expands to nothing.
    std::apply([&](const auto&... argument) { (read(reader, argument, command), ...); }, Case::arguments());
    return AppCommand(std::move(command));
}

template <class Case>
PlainDictionary argumentValues(const Case& command) {
    PlainDictionary dictionary;
    std::apply([&](const auto&... argument) { (write(dictionary, argument, command), ...); }, Case::arguments());
    return dictionary;
}

} // namespace oxa::appcommandcoding
