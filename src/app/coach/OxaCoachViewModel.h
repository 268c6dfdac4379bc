#pragma once

#include "app/coach/OxaHighlightOverlayViewModel.h"
#include "app/coach/OxaPillViewModel.h"
#include "application/coach/layer/OxaLayerModel.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>
#include <utility>

#include <QQuickItem>

namespace oxa {

// The coach layer as the conversation surfaces read it: every value a view shows, already
// decided, and every intent a tap, key or press calls. It holds no conversation state: the
// layer does. Main thread.
class OxaCoachViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the account's coach")
    Q_PROPERTY(bool isPanelPresented READ isPanelPresented NOTIFY changed)
    Q_PROPERTY(bool railOwnsConversation READ railOwnsConversation NOTIFY changed)
    Q_PROPERTY(bool showsStandaloneNotices READ showsStandaloneNotices NOTIFY changed)
    Q_PROPERTY(bool isSpeaking READ isSpeaking NOTIFY changed)
    Q_PROPERTY(QString panelMode READ panelMode NOTIFY changed)
    Q_PROPERTY(bool isCompact READ isCompact NOTIFY changed)
    Q_PROPERTY(QString panelTitle READ panelTitle NOTIFY changed)
    Q_PROPERTY(QString elementID READ elementID NOTIFY changed)
    Q_PROPERTY(QString panelPlaceholder READ panelPlaceholder NOTIFY changed)
    Q_PROPERTY(QVariantMap notice READ notice NOTIFY changed)
    Q_PROPERTY(bool hasNotice READ hasNotice NOTIFY changed)
    Q_PROPERTY(QVariantMap failureCard READ failureCard NOTIFY changed)
    Q_PROPERTY(bool hasFailure READ hasFailure NOTIFY changed)
    Q_PROPERTY(bool showsStatusLine READ showsStatusLine NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    // Colours are the names of theme tokens, which the views read from `AppTheme`.
    Q_PROPERTY(QString statusToken READ statusToken NOTIFY changed)
    Q_PROPERTY(bool showsPushToTalk READ showsPushToTalk NOTIFY changed)
    Q_PROPERTY(QString micToken READ micToken NOTIFY changed)
    Q_PROPERTY(QString conversationFocusToken READ conversationFocusToken NOTIFY changed)
    // The text being read aloud and the one whose reading failed ("" for none): the read-aloud
    // buttons' state, which their texts follow.
    Q_PROPERTY(QString readingTextID READ readingTextID NOTIFY changed)
    Q_PROPERTY(QString readTextFailedID READ readTextFailedID NOTIFY changed)
    // Why the last reading failed, for the failed text's own place ("" until it is known).
    Q_PROPERTY(QString readAloudFailureMessage READ readAloudFailureMessage NOTIFY changed)
    Q_PROPERTY(oxa::OxaPillViewModel* pill READ pill CONSTANT)
    Q_PROPERTY(oxa::OxaHighlightOverlayViewModel* highlightOverlay READ highlightOverlay CONSTANT)

public:
    explicit OxaCoachViewModel(OxaLayerModel* layer, QObject* parent = nullptr);

    OxaLayerModel* layer() const { return layer_; }

    bool isPanelPresented() const;
    bool railOwnsConversation() const;
    bool showsStandaloneNotices() const;
    bool isSpeaking() const;
    // "general", "explain" (an element question before its first message) or "element".
    QString panelMode() const;
    bool isCompact() const { return panelMode() == QStringLiteral("explain"); }
    QString panelTitle() const;
    QString elementID() const;
    QString panelPlaceholder() const;
    QVariantMap notice() const;
    bool hasNotice() const;
    QVariantMap failureCard() const;
    bool hasFailure() const;
    bool showsStatusLine() const;
    QString statusText() const;
    QString statusToken() const;
    bool showsPushToTalk() const;
    QString micToken() const;
    QString conversationFocusToken() const;
    QString readingTextID() const;
    QString readTextFailedID() const;
    QString readAloudFailureMessage() const;
    OxaPillViewModel* pill() const { return pill_; }
    OxaHighlightOverlayViewModel* highlightOverlay() const { return highlightOverlay_; }

    // Intents.
    Q_INVOKABLE void submitPanel(const QString& text);
    Q_INVOKABLE void sendText(const QString& text);
    Q_INVOKABLE void explainElement();
    // The question affordance of a card: asks about it (closing the floating panel), and on
    // dismissal clears the question only while it is still about that card.
    Q_INVOKABLE void openElementQuestion(const QString& elementID, const QString& label);
    Q_INVOKABLE void clearElementQuestion(const QString& elementID);
    Q_INVOKABLE QString askAboutHelp(const QString& label) const;
    Q_INVOKABLE void closeConversation();
    Q_INVOKABLE void toggleConversation();
    Q_INVOKABLE void stop();
    // Escape or Ctrl+period over the panel: stop the coach speaking, else close.
    Q_INVOKABLE void escape();
    Q_INVOKABLE void dismissNotice();
    Q_INVOKABLE void retryVoiceCapture();
    Q_INVOKABLE void dismissVoiceCaptureFailure();
    Q_INVOKABLE void beginVoiceCapture();
    Q_INVOKABLE void finishVoiceCapture();
    Q_INVOKABLE void cancelVoiceCapture();
    Q_INVOKABLE void railDidAppear();
    Q_INVOKABLE void railDidDisappear();
    Q_INVOKABLE void toggleMessageReadAloud(const QString& messageID);
    Q_INVOKABLE void discussMessage(const QString& messageID);
    Q_INVOKABLE void toggleReadAloud(const QString& text, const QString& textID);
    Q_INVOKABLE void openSystemSettings();
    // The text form of the read-aloud button for the text `textID` while `readingTextID` is
    // read and the reading of `failedTextID` failed: {visible, isReading, failed, icon, colorToken,
    // help, accessibilityLabel}. The button passes the layer's two ids, so its binding follows them.
    Q_INVOKABLE QVariantMap readAloudText(const QString& textID, const QString& readingTextID,
                                          const QString& failedTextID) const;

    // Pure rules the views lay out with.
    Q_INVOKABLE QString submission(const QString& draft) const;
    Q_INVOKABLE bool canSend(const QString& draft) const;
    Q_INVOKABLE QVariantList chipRows(const QVariantList& widths, double containerWidth, double spacing) const;
    Q_INVOKABLE QString bubblePath(bool isPlayer, double width, double height) const;
    Q_INVOKABLE QVariantList glowStops(double intensity) const;
    // The rings of a glow's blurred halo: {inner, outer, opacity} (OxaGlowBorder::haloBands).
    Q_INVOKABLE QVariantList glowHaloBands(double strokeWidth, double haloBlur) const;
    // The glow's angle now, or at `secondsSinceReferenceDate` when it is not negative.
    Q_INVOKABLE double glowRotation(double secondsSinceReferenceDate = -1) const;
    // {width, height (0 for the content's own), handleMaximumWidth} on the item's screen, for
    // the stored preferred width (480 when none is stored).
    Q_INVOKABLE QVariantMap panelSize(QQuickItem* item, bool compact) const;
    Q_INVOKABLE QString iconFor(const QString& symbol) const;

Q_SIGNALS:
    void changed();

private:
    void layerChanged();

    QPointer<OxaLayerModel> layer_;
    OxaPillViewModel* pill_ = nullptr;
    OxaHighlightOverlayViewModel* highlightOverlay_ = nullptr;
    std::pair<std::optional<std::string>, std::optional<std::string>> lastUtterance_;
};

} // namespace oxa
