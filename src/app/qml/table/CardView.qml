import QtQuick
import OXAPoker

// One face-up playing card at one of the nine sizes. No card pictures ship with the
// application: every face is the drawn face.
UnknownCardView {
}
