#include "app/table/PlayingCardMetrics.h"

#include "app/screenmodel/QtText.h"
#include "application/table/TableLayoutTemplates.h"

namespace oxa {

PlayingCardMetrics* PlayingCardMetrics::create(QQmlEngine*, QJSEngine*) { return new PlayingCardMetrics; }

QVariantMap PlayingCardMetrics::sizes() const {
    QVariantMap sizes;
    for (const PlayingCardSize size : allPlayingCardSizes)
        sizes.insert(qString(rawValue(size)), QVariantMap{{"width", width(size)},
                                                           {"height", height(size)},
                                                           {"rank", rankFontSize(size)},
                                                           {"suit", suitFontSize(size)}});
    return sizes;
}

} // namespace oxa
