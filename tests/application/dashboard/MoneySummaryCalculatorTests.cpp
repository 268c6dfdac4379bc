/*
 * Checks how stored hand rows turn into played, won and net totals, and into one display currency.
 * Small builders make actions, encode them as the JSON text a row carries and wrap them in rows
 * for the calculator. Expected values are written by hand or come from a second path: a plain
 * loop, the document decoder or one undivided totals call. Sums are mostly compared exactly, not
 * within a tolerance, so the order of the additions counts. The worker pool test changes the
 * process-wide thread pool and puts its size back at the end.
 */
#include "application/dashboard/DashboardSnapshotBuilder.h"
#include "application/dashboard/MoneySummaryCalculator.h"
#include "domain/hand/HandAction.h"
#include "domain/hand/HandActionAccounting.h"
#include "domain/hand/HandJSONText.h"
#include "support/Json.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <future>
#include <thread>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace oxa {
namespace {

// The hero gets the button and any other player the big blind, so a list should hold one villain
// at most. The id is random, so two calls with equal arguments give different texts but equal
// amounts.
HandAction action(Street street, const std::string& player, bool isHero, ActionType type,
                  std::optional<double> amount = std::nullopt) {
    return HandAction{Uuid::random(), street, player, isHero ? Position::btn : Position::bb, type, amount, false, isHero};
}

// Goes through the project's own encoder, so the result has the spelling and key order the direct
// reader is expected to take.
std::string actionsText(const std::vector<HandAction>& actions) { return json::dump(json::encode(actions)); }

// The hero puts 10 in: a 2 blind, then a call to 6 preflop, then a 4 bet on the flop.
std::string heroPutsTenIn() {
    // A call's amount is what it adds, not the total on the street: 4 on top of the blind of 2
    // matches the villain's 6. The hero's share is 2 + 4 + 4 = 10, and the villain's amounts must
    // not enter it.
    return actionsText({action(Street::preflop, "Hero", true, ActionType::postBigBlind, 2),
                        action(Street::preflop, "Villain", false, ActionType::raise, 6),
                        action(Street::preflop, "Hero", true, ActionType::call, 4),
                        action(Street::flop, "Hero", true, ActionType::bet, 4),
                        action(Street::flop, "Villain", false, ActionType::call, 4)});
}

// The result is the hand's net for the hero. No actions and no currency are distinct from empty
// texts, which is why both are optional.
HandMoneySummaryRow row(double heroResult, std::optional<std::string> actions,
                        std::optional<std::string> currency = std::nullopt) {
    return HandMoneySummaryRow{heroResult, std::move(actions), std::move(currency)};
}

TEST(MoneySummaryCalculator, TotalsOfKnownHands) {
    struct Case {
        const char* label;
        std::vector<HandMoneySummaryRow> rows;
        MoneyTotals expected;
    };
    // Expected totals read played, won, net, where won is net plus played: 15 + 10 = 25 for the
    // won hand, -10 + 10 = 0 for the lost one. Actions that can't be read count as nothing played,
    // yet the row keeps its net, so won is then -4 as well. The last case adds up to 10 + 10 + 0
    // played and 15 - 10 - 4 = 1 net, which makes 21 won.
    const std::vector<Case> cases = {
        {"no hands", {}, MoneyTotals{0, 0, 0}},
        {"put 10 in and won it, net +15", {row(15, heroPutsTenIn())}, MoneyTotals{10, 25, 15}},
        {"put 10 in and lost it", {row(-10, heroPutsTenIn())}, MoneyTotals{10, 0, -10}},
        {"no stored actions", {row(-4, std::nullopt)}, MoneyTotals{0, -4, -4}},
        {"actions that are not JSON", {row(-4, std::string("[{\"id\":"))}, MoneyTotals{0, -4, -4}},
        {"actions missing a required key", {row(-4, std::string(R"([{"street":"preflop"}])"))}, MoneyTotals{0, -4, -4}},
        {"actions that are not a list", {row(-4, std::string("{}"))}, MoneyTotals{0, -4, -4}},
        {"an empty action list", {row(-4, std::string("[]"))}, MoneyTotals{0, -4, -4}},
        {"only villain actions", {row(3, actionsText({action(Street::preflop, "Villain", false, ActionType::postBigBlind, 2)}))},
         MoneyTotals{0, 3, 3}},
        {"several hands, one unreadable",
         {row(15, heroPutsTenIn()), row(-10, heroPutsTenIn()), row(-4, std::string("not json"))},
         MoneyTotals{20, 21, 1}},
    };
    const MoneySummaryCalculator calculator;
    for (const Case& c : cases) EXPECT_EQ(calculator.totals(c.rows), c.expected) << c.label;
}

TEST(MoneySummaryCalculator, LongListsAddUpLikeOneRowAfterAnother) {
    // Long lists are decoded in parts; every row must still count exactly once, in order.
    std::vector<HandMoneySummaryRow> rows;
    // These two sums are the reference: one addition for each row, in row order, as the calculator
    // must do it however it splits the decoding.
    double played = 0;
    double net = 0;
    for (int index = 0; index < 5000; ++index) {
        // Bets run from 0.10 to 1.06 and are never zero, so a readable row that is skipped or
        // counted twice shows in the sum. Most of these decimals have no exact binary form, which
        // makes the rounding depend on the order.
        const double bet = 0.01 * (index % 97) + 0.1;
        const double result = index % 3 == 0 ? -bet : 0.37 * (index % 11);
        std::optional<std::string> actions;
        // The test for 7 comes first: row 14 is unreadable, row 13 has no actions, and row 91, a
        // multiple of both, is unreadable. The other rows carry one hero bet.
        if (index % 7 == 0) actions = "broken";
        else if (index % 13 != 0) actions = actionsText({action(Street::flop, "Hero", true, ActionType::bet, bet)});
        rows.push_back(row(result, actions));
        // The net takes in every row, including those whose actions are broken or absent.
        net += result;
        // The second condition is needed because a broken text is still a present optional;
        // without it the bet of row 7 would be counted.
        played += actions && index % 7 != 0 ? bet : 0;
    }
    const MoneyTotals totals = MoneySummaryCalculator().totals(rows);
    // Exact equality is intended. Floating-point addition is not associative, so adding up
    // subtotals of the parts could differ in the last bits from adding row after row.
    EXPECT_EQ(totals.played, played);
    EXPECT_EQ(totals.net, net);
    // Won comes from the two finished sums; adding a won amount for each row could round
    // differently.
    EXPECT_EQ(totals.won, net + played);

    // Added in batches, as rows are read, the sums are the same to the last bit, whether each
    // batch is decoded at once or handed over whole to be decoded while the next one comes.
    const std::vector<std::pair<size_t, size_t>> batches{{0, 3}, {3, 3}, {3, 1500}, {1500, 1600}, {1600, 5000}};
    MoneySummaryCalculator::RunningTotals viewed;
    MoneySummaryCalculator::RunningTotals handedOver;
    EXPECT_EQ(viewed.totals(), MoneyTotals::zero());
    // The span only views the rows, so the vector must not change or go away while batches are
    // taken from it.
    const std::span<const HandMoneySummaryRow> all(rows);
    for (const auto& [begin, end] : batches) {
        viewed.add(all.subspan(begin, end - begin));
        // A copied batch belongs to the accumulator, so its decoding can go on after this loop
        // step has ended.
        handedOver.add(std::vector<HandMoneySummaryRow>(rows.begin() + static_cast<std::ptrdiff_t>(begin),
                                                        rows.begin() + static_cast<std::ptrdiff_t>(end)));
    }
    // The last batch may still be decoding at this point, so asking for the totals has to bring it
    // in first.
    EXPECT_EQ(viewed.totals(), totals);
    EXPECT_EQ(handedOver.totals(), totals);
}

TEST(MoneySummaryCalculator, BatchesAddUpWhateverHoldsTheWorkerPool) {
    // The dashboard totals are read on a worker or on a thread of their own while the analysis
    // holds pool threads waiting for them: with every pool thread taken, the batches must still
    // be decoded, by the thread that adds them up.
    std::vector<HandMoneySummaryRow> rows;
    // Results and bets are multiples of a quarter, which doubles hold exactly. The net is 4500 *
    // 1.5 - 4500 * 2 = -2250, and the bets cycle through 0 to 1 in five steps, giving 1800 * 2.5 =
    // 4500 played.
    for (int index = 0; index < 9000; ++index)
        rows.push_back(row(index % 2 ? 1.5 : -2.0, actionsText({action(Street::flop, "Hero", true, ActionType::bet, 0.25 * (index % 5))})));
    // Worked out before the pool is made small, so the reference doesn't depend on the situation
    // under test.
    const MoneyTotals expected = MoneySummaryCalculator().totals(rows);
    // Makes four batches of 2000 rows and a last one of 1000, cut short by the minimum. The
    // accumulator is local, so it is filled, read and destroyed on the thread that calls this.
    const auto addedInBatches = [&rows] {
        MoneySummaryCalculator::RunningTotals running;
        for (size_t begin = 0; begin < rows.size(); begin += 2000)
            running.add(std::vector<HandMoneySummaryRow>(
                rows.begin() + static_cast<std::ptrdiff_t>(begin),
                rows.begin() + static_cast<std::ptrdiff_t>(std::min(rows.size(), begin + 2000))));
        return running.totals();
    };

    enum class Caller { ownThread, poolTask };
    struct Case {
        const char* label;
        int poolThreads;
        bool poolHeldUntilDone; // a pool task waits for the totals, as the analysis does
        Caller caller;
    };
    // The first two cases leave no pool thread free: the holder has the only one, or the holder
    // and the adding task have one each. In the third the adding task itself fills the pool. The
    // last is the ordinary situation for comparison.
    const std::vector<Case> cases = {
        {"the pool's only thread waits for the totals", 1, true, Caller::ownThread},
        {"two pool threads, one waiting for the totals that the other adds up", 2, true, Caller::poolTask},
        {"the totals added up on the pool's only thread", 1, false, Caller::poolTask},
        {"free pool threads", 4, false, Caller::ownThread},
    };
    QThreadPool* pool = QThreadPool::globalInstance();
    // The global pool is shared by the whole process, so its limit is kept here and restored after
    // the last case.
    const int poolThreads = pool->maxThreadCount();
    for (const Case& c : cases) {
        pool->setMaxThreadCount(c.poolThreads);
        std::promise<void> done;
        // The holder copies this shared future, so its wait doesn't refer to a local of the loop.
        const std::shared_future<void> finished = done.get_future().share();
        QFuture<void> holder;
        if (c.poolHeldUntilDone) {
            std::promise<void> holding;
            auto held = holding.get_future();
            holder = QtConcurrent::run([finished, &holding] {
                holding.set_value();
                finished.wait();
            });
            // Waits until the holder really occupies its thread. Otherwise the totals could start
            // while that thread is still free, and the case would prove nothing.
            held.wait();
        }
        std::promise<MoneyTotals> answer;
        std::future<MoneyTotals> answered = answer.get_future();
        // Captures by reference, so the thread or task running it has to end before this loop step
        // does; the joins below see to that.
        const auto add = [&] { answer.set_value(addedInBatches()); };
        std::thread own;
        QFuture<void> task;
        if (c.caller == Caller::ownThread) own = std::thread(add);
        else task = QtConcurrent::run(add);
        // A decoding that waits for a pool thread would never end, as the holder lets go only
        // after the answer. The time limit turns such a hang into a failure that names the case.
        if (answered.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
            ADD_FAILURE() << c.label << ": the totals never finished, the decoding waits for a pool thread";
            std::abort(); // the waiting threads cannot be taken back
        }
        EXPECT_EQ(answered.get(), expected) << c.label;
        // Releases the holder only after the totals have arrived, so the pool was held for the
        // whole calculation. Waiting for the holder before this line would deadlock.
        done.set_value();
        // Only one of the two callers was started. The unused thread is not joinable, and waiting
        // on a default future returns at once.
        if (own.joinable()) own.join();
        task.waitForFinished();
        holder.waitForFinished();
    }
    pool->setMaxThreadCount(poolThreads);
}

TEST(MoneySummaryCalculator, ContributionFollowsTheAccountingOfTheHand) {
    // A raise is the total on the street, so the hero's raise to 9 over his own 3 bet adds 6.
    const std::string text = actionsText({action(Street::flop, "Hero", true, ActionType::bet, 3),
                                          action(Street::flop, "Villain", false, ActionType::raise, 6),
                                          action(Street::flop, "Hero", true, ActionType::raise, 9),
                                          action(Street::turn, "Hero", true, ActionType::bet, 5)});
    // The turn is a new street, so the 5 bet there counts whole and nothing from the flop is taken
    // off it.
    EXPECT_DOUBLE_EQ(MoneySummaryCalculator::heroContribution(text), 3 + 6 + 5);
    EXPECT_DOUBLE_EQ(MoneySummaryCalculator::heroContribution(std::nullopt), 0);
}

// The contribution the document decoder gives for a text: what the calculator gave before the
// direct reader, which must not change a single row's value.
double documentContribution(const std::string& text) {
    try {
        // The long way round: parse the whole text, decode it into actions, then apply the
        // accounting. Any step may throw, and the result is then 0, the same rule as for an
        // unreadable row.
        return HandActionAccounting::heroContribution(json::decode<std::vector<HandAction>>(json::parse(text)));
    } catch (const std::exception&) {
        return 0;
    }
}

// A bare member without braces or commas, so a case can put it first or last in an object.
const std::string heroID = R"("id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D")";

// A hero blind of 2 and a flop bet of `amount`, with the hero's name and the bet's members as given.
std::string heroBlindAndBet(const std::string& name, const std::string& bet) {
    // Both arguments go in as raw JSON: the name brings its own quotes, and the bet is a run of
    // members without the closing brace. That lets a case pass escapes or broken syntax. A
    // readable text contributes 2 plus the amount, so 1e1 gives 12 and 4 gives 6.
    return "[{" + heroID + R"(,"isAllIn":false,"isHero":true,"playerName":)" + name +
           R"(,"position":"BB","street":"preflop","type":"postBigBlind","amount":2},{)" + heroID +
           R"(,"isAllIn":false,"isHero":true,"playerName":)" + name + R"(,"position":"BB","street":"flop",)" + bet +
           "}]";
}

TEST(MoneySummaryCalculator, ContributionIsTheDocumentDecodersWhicheverReaderTakesTheText) {
    struct Case {
        const char* label;
        std::string text;
        bool direct; // the direct reader takes it; otherwise the document decoder decides
        double contribution;
    };
    // Refusal by the direct reader isn't failure: escapes, other letter case, unknown keys and a
    // byte order mark still give the full contribution through the document decoder. Only texts
    // that the decoder rejects as well come to 0.
    const std::vector<Case> cases = {
        {"the encoder's own text", heroPutsTenIn(), true, 10},
        {"an empty list", "[]", true, 0},
        {"an integer and an exponent amount", heroBlindAndBet(R"("Hero")", R"("type":"bet","amount":1e1)"), true, 12},
        {"spaces and another key order",
         "[ {\"type\" : \"bet\" ,\n\t\"street\":\"flop\", \"amount\": 3.5, \"position\":\"BTN\",\"playerName\":\"Hero\","
         "\"isHero\":true,\"isAllIn\":false,\r\n" +
             heroID + "} ]\n",
         true, 3.5},
        {"a name that is not ASCII", heroBlindAndBet("\"Jos\xC3\xA9\"", R"("type":"bet","amount":4)"), true, 6},
        {"a name with escapes", heroBlindAndBet(R"("He\"ro\u00e9")", R"("type":"bet","amount":4)"), false, 6},
        {"a lenient spelling", heroBlindAndBet(R"("Hero")", R"("type":"Bet","amount":4)"), false, 6},
        {"an unknown key", heroBlindAndBet(R"("Hero")", R"("type":"bet","amount":4,"note":"x")"), false, 6},
        {"a byte order mark, which the document decoder skips", "\xEF\xBB\xBF" + heroPutsTenIn(), false, 10},
        {"an amount as text", heroBlindAndBet(R"("Hero")", R"("type":"bet","amount":"4")"), false, 0},
        {"a missing required key", heroBlindAndBet(R"("Hero")", R"("amount":4)"), false, 0},
        {"malformed", heroPutsTenIn().substr(0, 40), false, 0},
        {"a trailing comma", heroBlindAndBet(R"("Hero")", R"("type":"bet",)"), false, 0},
        {"an object, not a list", "{}", false, 0},
        {"null", "null", false, 0},
        {"an empty text", "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // An empty list is a successful read with a value, while no value means the text is left
        // to the document decoder. Checking this apart from the amount shows when a text silently
        // changes reader.
        EXPECT_EQ(hand_json_text::readActions(c.text).has_value(), c.direct);
        const double contribution = MoneySummaryCalculator::heroContribution(c.text);
        // Agreement with the decoder alone would miss a change that moves both paths together, so
        // the fixed number is checked too.
        EXPECT_EQ(contribution, documentContribution(c.text));
        EXPECT_EQ(contribution, c.contribution);
    }
}

TEST(MoneySummaryDisplayCurrency, FromTheRowsCurrencyCodes) {
    using C = MoneyDisplayCurrency;
    struct Case {
        const char* label;
        std::vector<std::optional<std::string>> codes;
        MoneyDisplayCurrency expected;
    };
    // Rows without a code are passed over, so they neither make a currency nor mix one. Codes are
    // compared as stored, but the prefix is looked up without regard to case: usd alone still
    // shows the dollar sign. A code used as prefix ends in a blank, the dollar sign doesn't, and
    // CAD gets no prefix at all.
    const std::vector<Case> cases = {
        {"no rows", {}, C{C::Unknown{}}},
        {"rows without a code", {std::nullopt, std::nullopt}, C{C::Unknown{}}},
        {"USD twice", {"USD", "USD"}, C{C::Single{"USD", "$"}}},
        {"USD and a row without code", {"USD", std::nullopt}, C{C::Single{"USD", "$"}}},
        {"EUR", {"EUR"}, C{C::Single{"EUR", "EUR "}}},
        {"GBP", {"GBP"}, C{C::Single{"GBP", "GBP "}}},
        {"USDT", {"USDT"}, C{C::Single{"USDT", "USDT "}}},
        {"USD and EUR", {"USD", "EUR", "USD"}, C{C::Mixed{}}},
        {"usd and USD are distinct as stored", {"usd", "USD"}, C{C::Mixed{}}},
        {"a single lower-case usd", {"usd"}, C{C::Single{"usd", "$"}}},
        {"CAD has no prefix", {"CAD"}, C{C::Single{"CAD", ""}}},
        {"an empty code counts", {""}, C{C::Single{"", ""}}},
        {"an empty code beside USD", {"", "USD"}, C{C::Mixed{}}},
    };
    for (const Case& c : cases) {
        std::vector<HandMoneySummaryRow> rows;
        // Result and actions are the same in each row, so only the codes can decide the outcome.
        for (const auto& code : c.codes) rows.push_back(row(1, std::nullopt, code));
        EXPECT_EQ(DashboardSnapshotBuilder::displayCurrency(rows), c.expected) << c.label;
    }
}

} // namespace
} // namespace oxa
