import QtQuick
import OXAPoker

Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1100
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column
        x: 32; y: 32
        width: page.width - 64
        spacing: 10

        Text { text: "Typography"; font: PresentationFont.poppins(22, PresentationFont.medium); color: AppTheme.textPrimary }
        Repeater {
            model: [
                { label: "Poppins 22 medium", f: PresentationFont.poppins(22, PresentationFont.medium) },
                { label: "Poppins 18 medium", f: PresentationFont.poppins(18, PresentationFont.medium) },
                { label: "Poppins 16 medium", f: PresentationFont.poppins(16, PresentationFont.medium) },
                { label: "Poppins 16 regular", f: PresentationFont.poppins(16, PresentationFont.regular) },
                { label: "Poppins 16 semiBold", f: PresentationFont.poppins(16, PresentationFont.semiBold) },
                { label: "Inter 14.5 medium", f: PresentationFont.inter(14.5, PresentationFont.medium) },
                { label: "Inter 13.5 regular", f: PresentationFont.inter(13.5, PresentationFont.regular) },
                { label: "Inter 12.5 semiBold", f: PresentationFont.inter(12.5, PresentationFont.semiBold) },
                { label: "Inter 12 regular", f: PresentationFont.inter(12, PresentationFont.regular) },
                { label: "Monospaced 12 regular", f: PresentationFont.monospaced(12, PresentationFont.regular) },
                { label: "Monospaced 12 medium", f: PresentationFont.monospaced(12, PresentationFont.medium) }
            ]
            Row {
                required property var modelData
                spacing: 16
                Text { width: 220; text: modelData.label; font: PresentationFont.inter(12, PresentationFont.regular); color: AppTheme.textMuted }
                Text { text: "Couldn’t load – 1,234.50 · −4.5 bb · in‑app · A♠K♦"; font: modelData.f; color: AppTheme.textPrimary }
            }
        }
        Item { width: 1; height: 12 }
        Text { text: "Reading styles"; font: PresentationFont.poppins(18, PresentationFont.medium); color: AppTheme.textPrimary }
        Repeater {
            model: ["body", "supporting", "article", "lede"]
            Column {
                required property string modelData
                width: 640
                spacing: 4
                Text { text: modelData; font: PresentationFont.inter(12.5, PresentationFont.semiBold); color: AppTheme.textSecondary }
                UXReadingText {
                    width: parent.width
                    readingStyle: modelData
                    text: "OXAPoker reads your hand histories and finds the spots where your decisions cost the most. Each leak comes with the hands behind it, so you can see the pattern for yourself."
                }
            }
        }
        Item { width: 1; height: 12 }
        Text { text: "Headline"; font: PresentationFont.poppins(18, PresentationFont.medium); color: AppTheme.textPrimary }
        UXHeadlineText {
            width: 640
            segments: [
                { id: 1, text: "You fold to river bets ", tone: "neutral" },
                { id: 2, text: "64%", tone: "negative" },
                { id: 3, text: " of the time, ", tone: "neutral" },
                { id: 4, text: "down 8 points", tone: "positive" },
                { id: 5, text: " since last week; ", tone: "neutral" },
                { id: 6, text: "watch", tone: "warning" },
                { id: 7, text: " the ", tone: "neutral" },
                { id: 8, text: "sample", tone: "information" }
            ]
        }
    }
}
