import QtQuick
import OXAPoker

// Running text in one of the four reading styles, all Inter Regular:
// body 14.5 / 5.6, supporting 14 / 5.4, article 14.5 / 6.2, lede 15.5 / 6.4 (size / line
// spacing, both scaled by the text-size setting). It wraps onto as many lines as it needs.
Text {
    id: root

    // "body", "supporting", "article" or "lede".
    property string readingStyle: "body"

    readonly property var metrics: ({
        body: { size: AppTheme.typeBodyLarge, spacing: 5.6 },
        supporting: { size: AppTheme.typeBody, spacing: 5.4 },
        article: { size: AppTheme.typeBodyLarge, spacing: 6.2 },
        lede: { size: AppTheme.typeLeadLarge, spacing: 6.4 }
    })[readingStyle] || ({ size: AppTheme.typeBodyLarge, spacing: 5.6 })

    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font: PresentationFont.inter(metrics.size, PresentationFont.regular)
    color: AppTheme.textSecondary
    lineHeightMode: Text.FixedHeight
    lineHeight: fontMetrics.height + PresentationFont.scaled(metrics.spacing)

    FontMetrics {
        id: fontMetrics
        font: root.font
    }
}
