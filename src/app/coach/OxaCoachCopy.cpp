#include "app/coach/OxaCoachCopy.h"

#include "application/coach/channel/OxaExamplePrompts.h"
#include "app/screenmodel/QtText.h"

#include <QVariantMap>

namespace oxa {

OxaCoachCopy* OxaCoachCopy::create(QQmlEngine*, QJSEngine*) { return new OxaCoachCopy; }

QVariantList OxaCoachCopy::examplePrompts() const {
    QVariantList prompts;
    for (const OxaExamplePrompts::Prompt& prompt : OxaExamplePrompts::all())
        prompts.append(QVariantMap{{QStringLiteral("icon"), qString(rawValue(prompt.icon))},
                                   {QStringLiteral("text"), qString(prompt.text)}});
    return prompts;
}

} // namespace oxa
