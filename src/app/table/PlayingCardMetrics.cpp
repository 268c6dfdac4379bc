/*
 * Gives QML a card's dimensions by turning the name into a PlayingCardSize and measuring it with
 * the shared C++ functions.
 */
#include "app/table/PlayingCardMetrics.h"

#include "application/table/TableLayoutTemplates.h"

namespace oxa {

// The QML engine owns the singleton returned here, so it gets no parent.
PlayingCardMetrics* PlayingCardMetrics::create(QQmlEngine*, QJSEngine*) { return new PlayingCardMetrics; }

QVariantMap PlayingCardMetrics::size(const QString& name) {
    const PlayingCardSize size = playingCardSizeFromRaw(name.toStdString()).value_or(PlayingCardSize::medium);
    return {{"width", width(size)}, {"height", height(size)}, {"rank", rankFontSize(size)}, {"suit", suitFontSize(size)}};
}

} // namespace oxa
