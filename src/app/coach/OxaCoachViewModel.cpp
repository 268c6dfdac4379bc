/*
 * Turns the coach layer's state into ready values for the QML views and passes their intents back
 * to the layer. The getters read the layer afresh at each call, so one shared signal, changed, is
 * enough to refresh the bindings on them. It fires for layer changes and transcript changes, and
 * once more from the event loop when the spoken utterance changes. The layer is held weakly: once
 * it is gone, getters fall back to false, empty or default values and intents do nothing. The
 * layout helpers near the end convert between QML variants and plain geometry functions.
 */
#include "app/coach/OxaCoachViewModel.h"

#include "app/coach/OxaChipFlow.h"
#include "app/coach/OxaCoachSymbol.h"
#include "app/coach/OxaComposerView.h"
#include "app/coach/OxaConversationPanelSize.h"
#include "app/coach/OxaGlowBorder.h"
#include "app/coach/OxaMessageBubbleShape.h"
#include "app/coach/OxaVoicePermissionCard.h"
#include "app/table/TableStageRailWidth.h"
#include "app/screenmodel/QtText.h"
#include "support/Date.h"

#include <QDateTime>
#include <QProcess>
#include <QQuickItem>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>


namespace oxa {

namespace {

QString coachStd(const std::string& text) { return qString(text); }
std::string coachUtf8(const QString& text) { return text.toStdString(); }

} // namespace

// The layer must not be null here, since its highlights, registry and transcript are used at once.
// The null checks in the other methods cover the time after the layer is destroyed, when the
// QPointer turns null. The pill and the overlay are children of this object and are deleted with
// it.
OxaCoachViewModel::OxaCoachViewModel(OxaLayerModel* layer, QObject* parent)
    : QObject(parent),
      layer_(layer),
      pill_(new OxaPillViewModel(layer, this)),
      highlightOverlay_(new OxaHighlightOverlayViewModel(&layer->highlights(), &layer->registry(), this)) {
    // The pill hears the layer as this model does, the speaking re-read included.
    connect(this, &OxaCoachViewModel::changed, pill_, &OxaPillViewModel::changed);
    connect(layer, &OxaLayerModel::changed, this, &OxaCoachViewModel::layerChanged);
    // The transcript announces through one closure; whoever held it keeps hearing it.
    const QPointer<OxaCoachViewModel> self(this);
    // The capture copies the earlier closure before the assignment replaces it, which is what
    // keeps the chain intact. The new closure is stored in the transcript and may outlast this
    // model, so it holds a QPointer and checks it rather than capturing a bare this.
    layer->transcript().onChange = [self, previous = layer->transcript().onChange] {
        if (previous) previous();
        if (self) Q_EMIT self->changed();
    };
}

void OxaCoachViewModel::layerChanged() {
    Q_EMIT changed();
    // The layer names the utterance before the speech queue starts it, so whether the coach
    // speaks is read once more after the intent that started or ended it has run.
    if (!layer_) return;
    // The two optional ids together identify what is being spoken. Going from (none, none) to
    // ("a", none) counts as a new utterance and signals twice; a later layer change with the same
    // pair signals once.
    const auto utterance = std::make_pair(layer_->speakingMessageID(), layer_->readingTextID());
    if (utterance == lastUtterance_) return;
    lastUtterance_ = utterance;
    // Queued, so the second signal comes from the event loop after the current call has returned;
    // a direct emit would make the views read the speaking state too early again. Qt drops the
    // queued call if this object is destroyed first.
    QMetaObject::invokeMethod(this, &OxaCoachViewModel::changed, Qt::QueuedConnection);
}

bool OxaCoachViewModel::isPanelPresented() const { return layer_ && layer_->isPanelPresented(); }
bool OxaCoachViewModel::railOwnsConversation() const { return layer_ && layer_->railOwnsConversation(); }
bool OxaCoachViewModel::showsStandaloneNotices() const { return layer_ && layer_->isConversationHidden(); }
bool OxaCoachViewModel::isSpeaking() const { return layer_ && layer_->isSpeaking(); }

// The mode moves from "explain" to "element" as soon as the layer has a message about the element,
// so isCompact changes with the conversation and not just with the question.
QString OxaCoachViewModel::panelMode() const {
    if (!layer_ || !layer_->elementQuestion()) return QStringLiteral("general");
    return layer_->hasNoMessagesAboutElement(layer_->elementQuestion()->elementID) ? QStringLiteral("explain")
                                                                                   : QStringLiteral("element");
}

QString OxaCoachViewModel::panelTitle() const {
    // The escape is a middle dot: a question labelled "Pot odds" gives the title "OXA · Pot odds".
    if (layer_ && layer_->elementQuestion()) return coachStd("OXA \u00B7 " + layer_->elementQuestion()->label);
    return qString(OxaLayerCopy::coachName);
}

QString OxaCoachViewModel::elementID() const {
    if (layer_ && layer_->elementQuestion()) return coachStd(layer_->elementQuestion()->elementID);
    return {};
}

QString OxaCoachViewModel::panelPlaceholder() const {
    return qString(layer_ && layer_->elementQuestion() ? OxaLayerCopy::askAboutPlaceholder
                                                       : OxaLayerCopy::composerPlaceholder);
}

// An empty map is still truthy in JavaScript, so a view has to test hasNotice rather than this
// value.
QVariantMap OxaCoachViewModel::notice() const {
    if (!layer_ || !layer_->notice()) return {};
    return {{QStringLiteral("title"), coachStd(layer_->notice()->title)},
            {QStringLiteral("message"), coachStd(layer_->notice()->message)}};
}

bool OxaCoachViewModel::hasNotice() const { return layer_ && layer_->notice(); }

QVariantMap OxaCoachViewModel::failureCard() const {
    if (!layer_ || !layer_->voiceCaptureFailure()) return {};
    const OxaVoiceCaptureFailure failure = *layer_->voiceCaptureFailure();
    // The settings offer is decided by the same settingsCommand lookup that openSystemSettings
    // runs, so the card offers settings exactly for the failures that have a command to open them.
    return {{QStringLiteral("title"), qString(title(failure))},
            {QStringLiteral("message"), coachStd(message(failure))},
            {QStringLiteral("offersSettings"), OxaVoicePermissionCard::settingsCommand(failure).has_value()}};
}

bool OxaCoachViewModel::hasFailure() const { return layer_ && layer_->voiceCaptureFailure(); }

// A notice takes precedence over the status line. statusText does not look at the notice, so it
// can hold text while the line is hidden; visibility must follow this value.
bool OxaCoachViewModel::showsStatusLine() const { return layer_ && !layer_->notice() && layer_->composerStatus(); }

QString OxaCoachViewModel::statusText() const {
    if (!layer_) return {};
    const auto status = layer_->composerStatus();
    return status ? coachStd(status->text) : QString();
}

// Without a status, or with one that is not marked as accent, the secondary text colour applies.
QString OxaCoachViewModel::statusToken() const {
    const auto status = layer_ ? layer_->composerStatus() : std::nullopt;
    return status && status->isAccent ? QStringLiteral("accent") : QStringLiteral("textSecondary");
}

bool OxaCoachViewModel::showsPushToTalk() const { return layer_ && layer_->isPushToTalkEnabled(); }

QString OxaCoachViewModel::micToken() const {
    // Listening is the one capture state shown in accent; the other states look the same as no
    // capture.
    return layer_ && layer_->voiceCaptureState() == OxaVoiceCaptureState::listening ? QStringLiteral("accent")
                                                                                     : QStringLiteral("textSecondary");
}

QString OxaCoachViewModel::conversationFocusToken() const {
    return layer_ && layer_->conversationFocusToken() ? coachStd(*layer_->conversationFocusToken()) : QString();
}

// MARK: Intents

void OxaCoachViewModel::submitPanel(const QString& text) {
    if (!layer_) return;
    // The open question is looked up at the moment of submitting, so one composer serves both
    // cases: a text about the element while a question is open, and an ordinary message otherwise.
    if (const auto& question = layer_->elementQuestion()) layer_->askAboutElement(coachUtf8(text), question->elementID);
    else layer_->sendText(coachUtf8(text));
}

void OxaCoachViewModel::sendText(const QString& text) {
    if (layer_) layer_->sendText(coachUtf8(text));
}

void OxaCoachViewModel::explainElement() {
    if (!layer_ || !layer_->elementQuestion()) return;
    // Taken as a copy so that the id and label stay valid even if the layer's question changes
    // during the call.
    const OxaElementQuestionFocus focus = *layer_->elementQuestion();
    layer_->explainElement(focus.elementID, focus.label);
}

void OxaCoachViewModel::openElementQuestion(const QString& elementID, const QString& label) {
    if (layer_) layer_->openElementQuestion(OxaElementQuestionFocus{coachUtf8(elementID), coachUtf8(label)});
}

void OxaCoachViewModel::clearElementQuestion(const QString& elementID) {
    // Compares ids because cards can close late: if card B has opened its question before card A
    // reports its dismissal, A's id no longer matches and B's question stays open.
    if (layer_ && layer_->elementQuestion() && layer_->elementQuestion()->elementID == coachUtf8(elementID))
        layer_->closeElementQuestion();
}

QString OxaCoachViewModel::askAboutHelp(const QString& label) const {
    return coachStd(OxaLayerCopy::askAbout(coachUtf8(label)));
}

void OxaCoachViewModel::closeConversation() {
    if (layer_) layer_->dismissPanel();
}

void OxaCoachViewModel::toggleConversation() {
    if (layer_) layer_->focusConversation();
}

void OxaCoachViewModel::stop() {
    if (layer_) layer_->stop();
}

void OxaCoachViewModel::escape() {
    if (!layer_) return;
    // One press does one thing. While the coach speaks, it asks the layer to stop and does not ask
    // it to dismiss the panel, so closing takes another press.
    if (layer_->isSpeaking()) layer_->stop();
    else layer_->dismissPanel();
}

void OxaCoachViewModel::dismissNotice() {
    if (layer_) layer_->dismissNotice();
}

void OxaCoachViewModel::retryVoiceCapture() {
    if (layer_) layer_->retryVoiceCapture();
}

void OxaCoachViewModel::dismissVoiceCaptureFailure() {
    if (layer_) layer_->dismissVoiceCaptureFailure();
}

void OxaCoachViewModel::beginVoiceCapture() {
    if (layer_) layer_->startVoiceCapture();
}

void OxaCoachViewModel::finishVoiceCapture() {
    if (layer_) layer_->finishVoiceCapture();
}

void OxaCoachViewModel::cancelVoiceCapture() {
    if (layer_) layer_->cancelVoiceCapture();
}

// Pairs with railDidDisappear: a rail that takes the conversation has to release it when it goes,
// as railOwnsConversation is read from the layer and not from the rail's visibility.
void OxaCoachViewModel::railDidAppear() {
    if (layer_) layer_->takeConversationIntoRail();
}

void OxaCoachViewModel::railDidDisappear() {
    if (layer_) layer_->releaseConversationFromRail();
}

void OxaCoachViewModel::toggleMessageReadAloud(const QString& messageID) {
    if (layer_) layer_->toggleMessageReadAloud(coachUtf8(messageID));
}

void OxaCoachViewModel::discussMessage(const QString& messageID) {
    if (layer_) layer_->discussMessage(coachUtf8(messageID));
}

void OxaCoachViewModel::toggleReadAloud(const QString& text, const QString& textID) {
    if (layer_) layer_->toggleReadAloud(coachUtf8(text), coachUtf8(textID));
}

void OxaCoachViewModel::openSystemSettings() {
    // Without a current failure there is nothing to choose a settings command from, and a failure
    // that has no command starts no process.
    if (!layer_ || !layer_->voiceCaptureFailure()) return;
    // Fire and forget: the card stays until the player checks again.
    if (const auto command = OxaVoicePermissionCard::settingsCommand(*layer_->voiceCaptureFailure()))
        QProcess::startDetached(command->program, command->arguments);
}

QString OxaCoachViewModel::readingTextID() const {
    return layer_ && layer_->readingTextID() ? coachStd(*layer_->readingTextID()) : QString();
}

QString OxaCoachViewModel::readTextFailedID() const {
    return layer_ && layer_->readTextFailedID() ? coachStd(*layer_->readTextFailedID()) : QString();
}

QString OxaCoachViewModel::readAloudFailureMessage() const {
    return layer_ && layer_->readAloudFailure() ? coachStd(layer_->readAloudFailure()->message) : QString();
}

QVariantMap OxaCoachViewModel::readAloudText(const QString& textID, const QString& readingTextID,
                                             const QString& failedTextID) const {
    // Here "visible" is the sole key, so a view must check it before reading the others.
    if (!layer_) return {{QStringLiteral("visible"), false}};
    // The empty check matters because "" also stands for no text being read: without it, a button
    // with an empty textID would match and show itself as reading. The failed test below needs it
    // for the same reason.
    const bool isReading = !textID.isEmpty() && readingTextID == textID;
    const bool failed = !textID.isEmpty() && failedTextID == textID;
    const OxaReadAloudCopy copy = OxaReadAloudCopy::forText(isReading, failed);
    return {{QStringLiteral("visible"), true},
            {QStringLiteral("isReading"), isReading},
            {QStringLiteral("failed"), failed},
            {QStringLiteral("icon"), iconFor(qString(OxaReadAloudButton::symbol(isReading, failed)))},
            {QStringLiteral("colorToken"), isReading ? QStringLiteral("accent") : QStringLiteral("textMuted")},
            {QStringLiteral("help"), coachStd(copy.help)},
            {QStringLiteral("accessibilityLabel"), coachStd(copy.accessibilityLabel)}};
}

// MARK: Rules

QString OxaCoachViewModel::submission(const QString& draft) const {
    // An empty result means the draft has nothing to submit.
    const auto submitted = OxaComposerView::submission(coachUtf8(draft));
    return submitted ? coachStd(*submitted) : QString();
}

bool OxaCoachViewModel::canSend(const QString& draft) const { return OxaComposerView::canSend(coachUtf8(draft)); }

QVariantList OxaCoachViewModel::chipRows(const QVariantList& widths, double containerWidth, double spacing) const {
    std::vector<double> measured;
    measured.reserve(static_cast<size_t>(widths.size()));
    // A width that cannot be converted to a number becomes 0, the same value as a chip not
    // measured yet.
    for (const QVariant& width : widths) measured.push_back(width.toDouble());
    QVariantList rows;
    for (const std::vector<int>& row : OxaChipFlow::rows(measured, containerWidth, spacing)) {
        QVariantList indices;
        for (int index : row) indices.append(index);
        // Each row is wrapped in a QVariant to keep the nesting. Appending a QVariantList directly
        // would add its elements instead, so the rows {0, 1} and {2} would arrive in QML as the
        // flat list 0, 1, 2.
        rows.append(QVariant(indices));
    }
    return rows;
}

QString OxaCoachViewModel::bubblePath(bool isPlayer, double width, double height) const {
    return coachStd(OxaMessageBubbleShape::svgPath(isPlayer, width, height));
}

QVariantList OxaCoachViewModel::glowStops(double intensity) const {
    QVariantList stops;
    for (const OxaGlowBorder::GradientStop& stop : OxaGlowBorder::gradientStops(intensity))
        stops.append(QVariantMap{{QStringLiteral("location"), stop.location}, {QStringLiteral("opacity"), stop.opacity}});
    return stops;
}

QVariantList OxaCoachViewModel::glowHaloBands(double strokeWidth, double haloBlur) const {
    QVariantList bands;
    for (const OxaGlowBorder::HaloBand& band : OxaGlowBorder::haloBands(strokeWidth, haloBlur))
        bands.append(QVariantMap{{QStringLiteral("inner"), band.inner},
                                 {QStringLiteral("outer"), band.outer},
                                 {QStringLiteral("opacity"), band.opacity}});
    return bands;
}

double OxaCoachViewModel::glowRotation(double secondsSinceReferenceDate) const {
    // Any negative argument stands for now. Dividing by 1000.0 keeps the milliseconds (1500 ms
    // becomes 1.5 s), without which the angle would jump once a second; Date then converts from
    // the Unix epoch to the reference date that the rotation counts from.
    if (secondsSinceReferenceDate < 0)
        secondsSinceReferenceDate =
            Date::fromUnixSeconds(static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0).secondsSinceReferenceDate;
    return OxaGlowBorder::rotationDegrees(secondsSinceReferenceDate);
}

QVariantMap OxaCoachViewModel::panelSize(QQuickItem* item, bool compact) const {
    // The screen of the panel's window; the main screen while the panel has no window, or its
    // window no screen.
    std::optional<double> visibleWidth, visibleHeight;
    QScreen* screen = item && item->window() ? item->window()->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    // With no screen at all, both sizes stay unset and are passed on that way, so the fitting sees
    // an unknown size and not a zero one.
    if (screen) {
        // The available geometry leaves out areas the desktop reserves, such as a taskbar or dock,
        // where the window system reports them.
        const QRect frame = screen->availableGeometry();
        visibleWidth = frame.width();
        visibleHeight = frame.height();
    }
    // The stored width is read at each call and has no change signal here, so a view sees a new
    // width when it calls panelSize again.
    const double preferredWidth = QSettings()
                                      .value(QLatin1String(TableStageRailWidth::settingsKey),
                                             OxaConversationPanelSize::defaultPreferredWidth)
                                      .toDouble();
    const auto size = OxaConversationPanelSize::fitted(preferredWidth, visibleWidth, visibleHeight, compact);
    return {{QStringLiteral("width"), size.width},
            {QStringLiteral("height"), size.height.value_or(0)},
            {QStringLiteral("handleMaximumWidth"), size.handleMaximumWidth}};
}

// A symbol missing from the table gives an empty string, which the caller has to expect.
QString OxaCoachViewModel::iconFor(const QString& symbol) const {
    return qString(OxaCoachSymbol::icon(coachUtf8(symbol)));
}

} // namespace oxa
