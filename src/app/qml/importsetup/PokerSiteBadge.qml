import QtQuick
import OXAPoker

// A poker site's name as an outlined badge in the muted text colour.
UXStatusBadge {
    property string siteName

    text: siteName
    tone: AppTheme.textMuted
    badgeStyle: "outline"
}
