import QtQuick
import OXAPoker

// The screen-name question as Settings asks it: a PokerStars folder whose hands name two
// players, the first proposed.
Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 560
    implicitHeight: sheet.implicitHeight + 64

    ScreenNameQuestionSheet {
        id: sheet
        x: 32; y: 32
        question: ({ detectedHero: "NitKing", availableHeroes: ["NitKing", "FishFace"], committedHero: "",
                     message: "Only hands played by that name will be imported." })
    }
}
