/*
 * Presents the coach layer to the pill and its popover, and carries their controls back as
 * intents. State is not cached: getters that depend on it take a new `inputs()` snapshot, from the
 * installed source or else from the layer, and derive their value from that. Views therefore read
 * again only after `changed` or `levelsChanged`, and whoever alters the inputs must see that these
 * are emitted. Actions take a separate route through `intents_`, so a host that replaces the
 * source usually replaces the intents as well.
 */
#include "app/coach/OxaPillViewModel.h"

#include "app/coach/OxaCoachSymbol.h"
#include "app/screenmodel/QtText.h"
#include "application/presentation/PlatformWording.h"

namespace oxa {

namespace {

// The popover's symbols, in the options' order.
std::string_view optionSymbol(OxaParticipationState state) {
    switch (state) {
    case OxaParticipationState::live: return "waveform";
    case OxaParticipationState::listen: return "speaker.wave.2.fill";
    case OxaParticipationState::silent: return "speaker.slash.fill";
    }
    // Reached only by a value outside the enumerators. The switch has no default, which lets a
    // compiler warn when a state is added without a symbol.
    return "waveform";
}

} // namespace

// Copies the values out, so one snapshot stays consistent while several of its fields are used
// together.
OxaPillInputs OxaPillInputs::of(const OxaLayerModel& layer) {
    OxaPillInputs inputs;
    inputs.participation = layer.participation();
    inputs.liveStatus = layer.liveStatus();
    inputs.isLiveMuted = layer.isLiveMuted();
    inputs.isSpeaking = layer.isSpeaking();
    inputs.railOwnsConversation = layer.railOwnsConversation();
    inputs.hasPendingBackgroundWork = layer.hasPendingBackgroundWork();
    inputs.isPanelPresented = layer.isPanelPresented();
    inputs.voiceVisualState = layer.voiceVisualState();
    inputs.inputLevel = layer.levels().input();
    inputs.outputLevel = layer.levels().output();
    inputs.liveStatusLabel = layer.liveStatusLabel();
    inputs.isLiveAvailable = layer.isLiveAvailable();
    inputs.liveUnavailableReason = layer.liveUnavailableReason();
    return inputs;
}

// The layer must not be null here, since its levels are hooked at once. Later reads and the
// default intents do tolerate its destruction.
OxaPillViewModel::OxaPillViewModel(OxaLayerModel* layer, QObject* parent) : QObject(parent), layer_(layer) {
    intents_ = layerIntents();
    // The levels announce through one closure; whoever held it keeps hearing it.
    const QPointer<OxaPillViewModel> self(this);
    // The capture copies the earlier callback before the assignment replaces it, which forms a
    // chain: older listeners run first, then this one. The link stays in place after this view
    // model is destroyed, and the guarded pointer makes it pass the call on without emitting.
    layer->levels().onChange = [self, previous = layer->levels().onChange] {
        if (previous) previous();
        if (self) Q_EMIT self->levelsChanged();
    };
}

void OxaPillViewModel::setInputsSource(std::function<OxaPillInputs()> source) {
    source_ = std::move(source);
    // The source supplies the levels too, so both signals have to go out.
    refresh();
}

void OxaPillViewModel::refresh() {
    Q_EMIT changed();
    Q_EMIT levelsChanged();
}

OxaPillInputs OxaPillViewModel::inputs() const {
    // An installed source replaces the layer entirely; no fields are mixed. Setting an empty
    // function returns to the layer, and once the layer is gone the struct's defaults are used.
    if (source_) return source_();
    return layer_ ? OxaPillInputs::of(*layer_) : OxaPillInputs{};
}

OxaPillPresentation OxaPillViewModel::presentation() const {
    const OxaPillInputs in = inputs();
    return OxaPillPresentation::make(in.participation, in.liveStatus, in.isSpeaking, in.railOwnsConversation,
                                     in.hasPendingBackgroundWork, screenContextLabel_);
}

QVariant OxaPillViewModel::screenContextLabel() const {
    // An absent label becomes an invalid variant, which QML sees as undefined.
    return screenContextLabel_ ? QVariant(qString(*screenContextLabel_)) : QVariant();
}

void OxaPillViewModel::setScreenContextLabel(const QVariant& label) {
    std::optional<std::string> next;
    // Undefined from QML arrives as an invalid variant and null as a null one; both clear the
    // label.
    if (label.isValid() && !label.isNull()) next = label.toString().toStdString();
    // Writing the same label again emits nothing, so views are not made to read every `changed`
    // property for no difference.
    if (next == screenContextLabel_) return;
    screenContextLabel_ = std::move(next);
    Q_EMIT changed();
}

QString OxaPillViewModel::mode() const { return qString(rawValue(presentation().mode)); }
QString OxaPillViewModel::stateName() const { return qString(presentation().stateName); }
QString OxaPillViewModel::accessibilityLabel() const { return qString(presentation().accessibilityLabel()); }
QString OxaPillViewModel::helpText() const { return qString(presentation().helpText()); }

QString OxaPillViewModel::accentToken() const {
    return qString(OxaPillPresentation::accentToken(presentation().mode, inputs().voiceVisualState));
}

QString OxaPillViewModel::voiceVisualState() const { return qString(rawValue(inputs().voiceVisualState)); }

QString OxaPillViewModel::connectingLabel() const {
    // The local copy keeps the string alive while the string_view below points into it; the
    // snapshot itself is gone after this line.
    const auto label = inputs().liveStatusLabel;
    return qString(label ? std::string_view(*label) : OxaLayerCopy::connecting);
}

QString OxaPillViewModel::capHelp() const {
    return qString(OxaLayerCopy::panelToggleHelp(inputs().isPanelPresented, PlatformWording{}.conversationShortcutLabel()));
}

QString OxaPillViewModel::capAccessibilityLabel() const {
    return qString(OxaLayerCopy::panelToggleLabel(inputs().isPanelPresented));
}

QString OxaPillViewModel::muteHelp() const { return qString(OxaLayerCopy::muteListening(inputs().isLiveMuted)); }

QVariantList OxaPillViewModel::options() const {
    // One snapshot serves all the rows, so the selected row and the availability of Live come from
    // the same read.
    const OxaPillInputs in = inputs();
    QVariantList rows;
    for (const OxaParticipationOption& option : OxaParticipationOption::all()) {
        // Selection and disabling are independent: if Live becomes unavailable while chosen, its
        // row is both selected and disabled.
        rows.append(QVariantMap{
            {QStringLiteral("state"), qString(rawValue(option.state))},
            {QStringLiteral("title"), qString(option.title)},
            {QStringLiteral("description"), qString(option.description)},
            {QStringLiteral("icon"), qString(OxaCoachSymbol::icon(optionSymbol(option.state)))},
            {QStringLiteral("isSelected"), in.participation == option.state},
            {QStringLiteral("isDisabled"), option.state == OxaParticipationState::live && !in.isLiveAvailable},
            {QStringLiteral("accessibilityLabel"), qString(option.title + ". " + option.description)},
        });
    }
    return rows;
}

QString OxaPillViewModel::liveUnavailableNote() const {
    const OxaPillInputs in = inputs();
    if (in.isLiveAvailable) return {};
    // The fallback applies only when no reason is given; a reason that is present but empty is
    // passed on as it is.
    return qString(in.liveUnavailableReason ? std::string_view(*in.liveUnavailableReason)
                                            : OxaParticipationOption::liveUnavailableFallback);
}

QString OxaPillViewModel::title() const { return qString(OxaPillPresentation::title); }
QString OxaPillViewModel::pendingWorkHelp() const { return qString(OxaLayerCopy::backgroundWorkNotice); }
QString OxaPillViewModel::stopTitle() const { return qString(OxaStopSpeakingCopy::title); }
QString OxaPillViewModel::stopAccessibilityLabel() const { return qString(OxaStopSpeakingCopy::accessibilityLabel); }
QString OxaPillViewModel::stopHelp() const { return qString(OxaStopSpeakingCopy::help); }
QString OxaPillViewModel::leaveLiveHelp() const { return qString(OxaLayerCopy::leaveLive); }
QString OxaPillViewModel::connectingAccessibilityLabel() const { return qString(OxaLayerCopy::connectingToCoach); }

// MARK: Intents

OxaPillViewModel::Intents OxaPillViewModel::layerIntents() const {
    // The closures hold a guarded pointer to the layer and not `this`, so a copy of the intents
    // may outlive the view model and does nothing once the layer is gone. A host can take this
    // set, change one member and hand it to `setIntents`.
    const QPointer<OxaLayerModel> layer = layer_;
    // Filled by position in the order `Intents` declares them. Several members share a type, so
    // swapping two, such as mute and unmute, would still compile.
    return Intents{
        [layer] { if (layer) layer->focusConversation(); },
        [layer] { if (layer) layer->dismissPanel(); },
        [layer](OxaParticipationState state) { if (layer) layer->setParticipation(state); },
        [layer] { if (layer) layer->stop(); },
        [layer] { if (layer) layer->muteLive(); },
        [layer] { if (layer) layer->unmuteLive(); },
    };
}

// `setIntents` replaces the whole set, so a host must fill each member its controls can reach;
// calling an empty std::function throws.
void OxaPillViewModel::toggleConversation() { intents_.toggleConversation(); }

void OxaPillViewModel::closeConversation() { intents_.closeConversation(); }

void OxaPillViewModel::setParticipation(const QString& state) {
    // A string that names no known state is ignored and no intent is called.
    if (const auto parsed = oxaParticipationStateFromRaw(state.toStdString())) intents_.setParticipation(*parsed);
}

void OxaPillViewModel::stop() { intents_.stop(); }

void OxaPillViewModel::toggleLiveMute() {
    // The direction comes from the current inputs, so with a custom source it follows the host's
    // state and not the layer's. Nothing is flipped here; the button changes once the inputs do
    // and `changed` is announced.
    if (inputs().isLiveMuted) intents_.unmuteLive();
    else intents_.muteLive();
}

void OxaPillViewModel::endLive() { intents_.setParticipation(OxaParticipationState::listen); }

} // namespace oxa
