#include "app/coach/OxaCoachCopy.h"

#include "application/coach/OxaExamplePrompts.h"

#include <QVariantMap>

namespace oxa {
namespace {

QString qString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

OxaCoachCopy* OxaCoachCopy::create(QQmlEngine*, QJSEngine*) { return new OxaCoachCopy; }

QVariantList OxaCoachCopy::examplePrompts() const {
    QVariantList prompts;
    for (const OxaExamplePrompts::Prompt& prompt : OxaExamplePrompts::all())
        prompts.append(QVariantMap{{QStringLiteral("icon"), qString(rawValue(prompt.icon))},
                                   {QStringLiteral("text"), qString(prompt.text)}});
    return prompts;
}

} // namespace oxa
