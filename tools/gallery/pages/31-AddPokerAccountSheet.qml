import QtQuick
import QtQuick.Layouts
import OXAPoker

// The add-account sheet: empty on a GGPoker folder, and a case-only duplicate on a PokerStars
// file.
Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1040
    implicitHeight: row.implicitHeight + 64

    Row {
        id: row
        x: 32; y: 32
        spacing: 48
        AddPokerAccountSheet {
            site: "ggpoker"
            source: ({ url: "/home/ada/Downloads/GGPoker/Exports", isSingleFile: false })
            existingLabels: ["Main GG"]
        }
        AddPokerAccountSheet {
            id: duplicate
            site: "pokerstars"
            source: ({ url: "/home/ada/PokerStars/HandHistory/NitKing/HH20240101 Aludra.txt", isSingleFile: true })
            existingLabels: ["NitKing"]
            Component.onCompleted: nameField.text = "  nitking "
        }
    }
}
