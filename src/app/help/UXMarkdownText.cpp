/*
 * Renders inline markdown through OxaConversationModel::richText and wraps it in one div carrying
 * the line height; a lineHeightPercent of 150 gives "line-height:150.0%".
 */
#include "app/help/UXMarkdownText.h"

#include "app/coach/OxaConversationModel.h"

namespace oxa {

UXMarkdownText* UXMarkdownText::create(QQmlEngine*, QJSEngine*) { return new UXMarkdownText; }

QString UXMarkdownText::inlineRichText(const QString& text, const QColor& emphasisColor, double lineHeightPercent) const {
    return QStringLiteral("<div style=\"line-height:%1%\">").arg(lineHeightPercent, 0, 'f', 1) +
           OxaConversationModel::richText(text.toStdString(), true, emphasisColor.name()) + QStringLiteral("</div>");
}

} // namespace oxa
