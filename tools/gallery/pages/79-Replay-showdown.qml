import QtQuick
import OXAPoker

// The showdown step of an all-in hand: the board dealt after the last call, the opponent's
// shown cards face up, the bets gathered into the pot.
Rectangle {
    color: AppTheme.background
    implicitWidth: 1440
    implicitHeight: 900
    HandReplayView { anchors.fill: parent; viewModel: replaySamples.showdown }
}
