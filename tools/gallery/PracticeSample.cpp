#include "PracticeSample.h"

#include "app/practice/PlaySessionViewModel.h"
#include "app/practice/PlayTabViewModel.h"
#include "app/screenmodel/ScreenModelVariant.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace {

using namespace oxa;

// A deck whose end deals the dealer's cards, the other seat's and then the board.
std::vector<Card> sampleDeck(std::vector<Card> top) {
    std::vector<Card> deck;
    for (Suit suit : {Suit::spades, Suit::hearts, Suit::diamonds, Suit::clubs})
        for (Rank rank : allRanks)
            if (std::find(top.begin(), top.end(), Card{rank, suit}) == top.end()) deck.push_back(Card{rank, suit});
    deck.insert(deck.end(), top.rbegin(), top.rend());
    return deck;
}

PlaySessionController* sampleSession(QObject* owner, PlayPersona persona, std::optional<PlayLeakFocus> focus, bool paced) {
    const std::vector<Card> deck = sampleDeck({{Rank::ace, Suit::hearts}, {Rank::queen, Suit::hearts},
                                               {Rank::nine, Suit::clubs}, {Rank::nine, Suit::diamonds},
                                               {Rank::queen, Suit::spades}, {Rank::seven, Suit::hearts},
                                               {Rank::two, Suit::clubs}, {Rank::king, Suit::diamonds},
                                               {Rank::four, Suit::spades}});
    // A pause that never ends holds the screen at the dealing of a street.
    PlayStreetPace pace = paced ? PlayStreetPace{[](QObject*, std::function<void()>) {}} : PlayStreetPace{};
    return new PlaySessionController(PlaySessionConfiguration{persona, std::move(focus)},
                                     HUForwardPlayEngine([deck] { return deck; }, DeterministicPlayPersonaPolicy{}),
                                     Uuid::random(), std::move(pace), owner);
}

QVariant sampleScreen(QObject* owner, PlaySessionController* session) {
    return QVariant::fromValue<QObject*>(new PlaySessionViewModel(session, {}, nullptr, owner));
}

} // namespace

void installPracticeSample(QQmlEngine& engine) {
    auto* owner = new QObject(&engine);
    QVariantMap samples;
    samples.insert(QStringLiteral("library"),
                   variantFromJson(playLibraryJson(std::nullopt, std::string("Practice hands against a bot opponent."))));
    PlayFocusCardModel card;
    card.configuration = {PlayPersona::callingStation, PlayLeakFocus{"preflop.limping_preflop", "Limping Preflop"}};
    card.eyebrow = "TOP LEAK YOU CAN PRACTICE";
    card.displayName = "Limping Preflop";
    card.supportingLine = "Your biggest leak is Overfolding the River. No opponent practices that spot yet, so this is "
                          "the closest one you can practice here.";
    samples.insert(QStringLiteral("focusLibrary"), variantFromJson(playLibraryJson(card, std::nullopt)));

    // The hero limps, the station checks: the flop comes at once and the hero decides.
    PlaySessionController* decision = sampleSession(owner, PlayPersona::callingStation, std::nullopt, false);
    decision->chooseAction(ActionType::call, 0.5);
    samples.insert(QStringLiteral("decision"), sampleScreen(owner, decision));

    // The hero raises, the station calls: the flop is being dealt.
    PlaySessionController* dealing = sampleSession(owner, PlayPersona::callingStation,
                                                   PlayLeakFocus{"preflop.limping_preflop", "Limping Preflop"}, true);
    dealing->chooseAction(ActionType::raise, 2.0);
    samples.insert(QStringLiteral("dealing"), sampleScreen(owner, dealing));

    // Checked down to showdown, then a refused action: the result and the paused notice.
    PlaySessionController* complete = sampleSession(owner, PlayPersona::callingStation, std::nullopt, false);
    complete->chooseAction(ActionType::call, 0.5);
    for (int street = 0; street < 3 && !complete->engine().isHandComplete(); ++street)
        complete->chooseAction(ActionType::check, std::nullopt);
    complete->chooseAction(ActionType::fold, std::nullopt);
    samples.insert(QStringLiteral("complete"), sampleScreen(owner, complete));

    engine.rootContext()->setContextProperty(QStringLiteral("playSamples"), samples);
}
