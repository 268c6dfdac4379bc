// Lists every question the drills would ask of an account, so that each can be read as a coach
// reads it: the hand, the seat, the cards, the board, the play before the decision, the choices,
// the graded answers, the hint and the teaching note. It opens a copy of the account's database
// through the account's own service container (its drill service, catalogue and shipped
// strategy packs) and asks the drill service for the question of every evidence spot of every
// stored leak, in the stored order. The account is never written.
//
//   oxapoker-drill-questions ACCOUNT [LEAK] [--resources DIR] [--summary]
//
// ACCOUNT is an account folder (holding db.sqlite) or the database file itself; LEAK narrows the
// list to one leak id; --summary prints the counts only.

#include "app/container/ServiceContainer.h"
#include "application/drill/DrillActionOptions.h"
#include "application/drill/DrillDecisionSituation.h"
#include "domain/hand/BigBlindText.h"
#include "domain/hand/HoleCards.h"
#include "infrastructure/database/AppDatabase.h"

#include <fmt/format.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace oxa {
namespace {

namespace fs = std::filesystem;

struct Arguments {
    fs::path account;
    std::optional<std::string> leakId;
    fs::path resources = OXA_SOURCE_DIR "/resources";
    bool summaryOnly = false;
};

Arguments readArguments(int argc, char** argv) {
    Arguments arguments;
    std::vector<std::string> positional;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--summary") arguments.summaryOnly = true;
        else if (argument == "--resources" && index + 1 < argc) arguments.resources = argv[++index];
        else if (argument.starts_with("--")) throw std::invalid_argument("unknown option " + argument);
        else positional.push_back(argument);
    }
    if (positional.empty() || positional.size() > 2)
        throw std::invalid_argument("usage: oxapoker-drill-questions ACCOUNT [LEAK] [--resources DIR] [--summary]");
    arguments.account = positional[0];
    if (positional.size() == 2) arguments.leakId = positional[1];
    return arguments;
}

// The account's database and its write-ahead log, copied into a folder of the run's own.
struct AccountCopy {
    fs::path folder;
    explicit AccountCopy(const fs::path& account) {
        const fs::path database = fs::is_directory(account) ? account / "db.sqlite" : account;
        if (!fs::is_regular_file(database)) throw std::invalid_argument("no account database at " + database.string());
        char pattern[] = "/tmp/oxa-drill-questions-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("could not make a temporary folder");
        folder = pattern;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const fs::path from = database.string() + suffix;
            if (fs::exists(from)) fs::copy_file(from, folder / (std::string("db.sqlite") + suffix));
        }
    }
    ~AccountCopy() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    AccountCopy(const AccountCopy&) = delete;
    AccountCopy& operator=(const AccountCopy&) = delete;
};

// Hole cards as the app writes them, high card first; "-" for none.
std::string holeText(const std::vector<Card>& cards) { return cards.empty() ? "-" : holeCardsText(cards); }

// The board in the order it was dealt; "-" before the flop.
std::string boardText(const std::vector<Card>& cards) {
    std::string text;
    for (const Card& card : cards) text += cardText(card);
    return text.empty() ? "-" : text;
}

std::string actionsText(const std::vector<ActionType>& actions) {
    std::string text;
    for (ActionType action : actions) text += (text.empty() ? "" : " ") + std::string(displayLabel(action));
    return text;
}

std::string amountText(const ParsedHand& hand, double amount) {
    if (!(hand.blinds.big > 0)) return fmt::format("{:.2f}", amount);
    return bigBlindText(amount / hand.blinds.big);
}

// "CO raises to 2.5bb" and the like, the hero as "Hero".
std::string actionText(const ParsedHand& hand, const HandAction& action) {
    const std::string who = action.isHero ? "Hero" : std::string(displayName(action.position));
    const std::string amount = action.amount ? amountText(hand, *action.amount) : "";
    std::string text;
    switch (action.type) {
    case ActionType::fold: text = who + " folds"; break;
    case ActionType::check: text = who + " checks"; break;
    case ActionType::call: text = who + " calls " + amount; break;
    case ActionType::bet: text = who + " bets " + amount; break;
    case ActionType::raise: text = who + " raises to " + amount; break;
    case ActionType::allIn: text = who + " all in " + amount; break;
    default: return {};
    }
    if (action.isAllIn && action.type != ActionType::allIn) text += " (all in)";
    return text;
}

// The play before the decision, street by street; posts and antes left out.
std::string playBefore(const ParsedHand& hand, int64_t decisionIndex) {
    std::string text;
    std::optional<Street> street;
    for (int64_t index = 0; index < decisionIndex && index < static_cast<int64_t>(hand.actions.size()); ++index) {
        const HandAction& action = hand.actions[static_cast<size_t>(index)];
        const std::string one = actionText(hand, action);
        if (one.empty()) continue;
        if (street != action.street) {
            text += fmt::format("{}{}: ", text.empty() ? "" : " | ", displayName(action.street));
            street = action.street;
        } else {
            text += ", ";
        }
        text += one;
    }
    return text;
}

// Each seat of the hand with its stack in big blinds, the hero marked.
std::string seatsText(const ParsedHand& hand) {
    std::string text;
    for (const HandPlayer& player : hand.players) {
        if (!text.empty()) text += ", ";
        const bool hero = player.username == hand.heroUsername;
        text += fmt::format("{}{} {}", hero ? "*" : "", displayName(player.position),
                            amountText(hand, player.startingStack));
    }
    return text;
}

void printQuestion(const ParsedHand& hand, const DrillScenario& question) {
    fmt::print("- Hand {} · {} · {} · {} · board {}\n", hand.handNumber, displayName(question.street),
               displayName(hand.heroPosition), holeText(hand.heroHoleCards.value_or(std::vector<Card>{})),
               boardText(question.boardCards));
    fmt::print("  Seats: {}\n", seatsText(hand));
    fmt::print("  Before: {}\n", playBefore(hand, question.decisionPointIndex));
    if (const auto situation = DrillDecisionSituation::read(hand, question.decisionPointIndex))
        fmt::print("  Table: {} still in, {} to act after the hero{}; to call {} into {} ({:.0f}% of the pot after it)\n",
                   situation->opponentsStillIn, situation->opponentsActingAfter,
                   situation->heroIsPreflopRaiser ? ", the hero raised last preflop" : "",
                   bigBlindText(situation->toCallBB), bigBlindText(situation->potBB), situation->priceOfCall() * 100);
    fmt::print("  Asked: {} {}\n", question.contextDescription, question.villainActionSummary);
    fmt::print("  Played {} · choices {} · good {} ({})\n", displayLabel(question.heroAction),
               actionsText(question.availableActions), actionsText(question.correctActions),
               rawValue(question.answerMode));
    fmt::print("  Hint: {}\n", question.hint.value_or("-"));
    fmt::print("  Note: {}\n", question.explanation.value_or("-"));
}

struct LeakCount {
    std::string displayName;
    std::string trainingMode;
    size_t spots = 0;
    size_t questions = 0;
};

int run(const Arguments& arguments) {
    const AccountCopy copy(arguments.account);
    ServiceContainerCollaborators collaborators;
    collaborators.catalogResources = ResourceBundle(arguments.resources);
    ServiceContainer container(AppDatabase::open(copy.folder / "db.sqlite"), std::nullopt, "", nullptr,
                               std::move(collaborators));
    std::map<std::string, LeakCount> counts;
    for (const PokerIdentity& identity : container.pokerIdentityRepository->fetchIdentities()) {
        for (const GameFormat format : {GameFormat::cash, GameFormat::tournament}) {
            const AnalysisScope scope = AnalysisScope::forIdentity(identity, format);
            for (const Leak& leak : container.leakRepository->fetchLeaks(scope)) {
                if (arguments.leakId && leak.leakId != *arguments.leakId) continue;
                const std::optional<LeakSpec> spec = container.leakCatalog.spec(leak.leakId);
                LeakCount& count = counts[leak.leakId];
                count.displayName = spec ? spec->displayName : leak.leakId;
                count.trainingMode = spec ? std::string(rawValue(spec->trainingMode)) : "unknown";
                const std::vector<LeakEvidenceSpot>& spots = leak.evidenceSpots.storage();
                const std::map<Uuid, ParsedHand> hands = container.leakEvidenceService.evidenceHands(spots, scope);
                if (!arguments.summaryOnly)
                    fmt::print("\n== {} · {} · {} · {} evidence spots\n", leak.leakId, count.displayName,
                               count.trainingMode, spots.size());
                for (const LeakEvidenceSpot& spot : spots) {
                    ++count.spots;
                    const auto hand = hands.find(spot.handId);
                    if (hand == hands.end()) continue;
                    const std::optional<DrillScenario> question =
                        container.drillService->makeScenario(hand->second, spot, leak.leakId);
                    if (!question) continue;
                    ++count.questions;
                    if (!arguments.summaryOnly) printQuestion(hand->second, *question);
                }
            }
        }
    }
    fmt::print("\n== Questions by leak\n");
    for (const auto& [leakId, count] : counts)
        fmt::print("{:<42} {:<18} {:>6} questions of {:>6} spots · {}\n", leakId, count.trainingMode,
                   count.questions, count.spots, count.displayName);
    return 0;
}

} // namespace
} // namespace oxa

int main(int argc, char** argv) {
    try {
        return oxa::run(oxa::readArguments(argc, argv));
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 2;
    }
}
