import QtQuick
import OXAPoker

// The spot being asked, as one centred headline; the middle run of "… with <this>." is drawn
// in the warning accent. The eyebrow and the body are not drawn here.
Item {
    id: root
    objectName: "drillQuestion"

    // DrillQuestionModel: {eyebrow, headlineSegments, body}.
    property var model: ({})

    implicitHeight: headline.implicitHeight

    UXHeadlineText {
        id: headline
        objectName: "drillHeadline"
        width: root.width
        segments: root.model.headlineSegments || []
        presentationFont: PresentationFont.poppins(AppTheme.typeHeadlineLarge, PresentationFont.medium)
        horizontalAlignment: Text.AlignHCenter
    }
}
