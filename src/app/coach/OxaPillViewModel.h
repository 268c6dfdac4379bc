#pragma once

#include "application/coach/layer/OxaLayerModel.h"
#include "application/coach/layer/OxaPillPresentation.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <string>

namespace oxa {

// What the coach pill and its participation popover read of the layer on each render.
struct OxaPillInputs {
    OxaParticipationState participation = OxaParticipationState::listen;
    std::optional<OxaLiveStatus> liveStatus;
    bool isLiveMuted = false;
    bool isSpeaking = false;
    bool railOwnsConversation = false;
    bool hasPendingBackgroundWork = false;
    bool isPanelPresented = false;
    OxaVoiceVisualState voiceVisualState = OxaVoiceVisualState::idle;
    double inputLevel = 0;
    double outputLevel = 0;
    std::optional<std::string> liveStatusLabel;
    bool isLiveAvailable = true;
    std::optional<std::string> liveUnavailableReason;

    static OxaPillInputs of(const OxaLayerModel& layer);
};

// The coach pill and its participation popover as the views read them: the presentation, the
// colours and texts already decided, and the layer intents every control calls. The pill decides
// nothing: ending Live is Listen chosen. Its owner announces the layer's changes (`changed`);
// the levels it hears itself. Main thread.
class OxaPillViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made with the account's coach")
    // None (undefined) or the screen's short name; a present but empty name still counts.
    Q_PROPERTY(QVariant screenContextLabel READ screenContextLabel WRITE setScreenContextLabel NOTIFY changed)
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    Q_PROPERTY(QString stateName READ stateName NOTIFY changed)
    Q_PROPERTY(bool isSpeaking READ isSpeaking NOTIFY changed)
    Q_PROPERTY(bool showsBubbleCap READ showsBubbleCap NOTIFY changed)
    Q_PROPERTY(bool hasPendingWork READ hasPendingWork NOTIFY changed)
    Q_PROPERTY(bool showsLiveStyle READ showsLiveStyle NOTIFY changed)
    Q_PROPERTY(bool pulses READ pulses NOTIFY changed)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY changed)
    Q_PROPERTY(QString helpText READ helpText NOTIFY changed)
    Q_PROPERTY(QString accentColor READ accentColor NOTIFY changed)
    Q_PROPERTY(QString voiceVisualState READ voiceVisualState NOTIFY changed)
    Q_PROPERTY(double inputLevel READ inputLevel NOTIFY levelsChanged)
    Q_PROPERTY(double outputLevel READ outputLevel NOTIFY levelsChanged)
    Q_PROPERTY(bool isLiveMuted READ isLiveMuted NOTIFY changed)
    Q_PROPERTY(bool isPanelPresented READ isPanelPresented NOTIFY changed)
    Q_PROPERTY(QString connectingLabel READ connectingLabel NOTIFY changed)
    Q_PROPERTY(QString capHelp READ capHelp NOTIFY changed)
    Q_PROPERTY(QString capAccessibilityLabel READ capAccessibilityLabel NOTIFY changed)
    Q_PROPERTY(QString muteHelp READ muteHelp NOTIFY changed)
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)
    Q_PROPERTY(bool isLiveAvailable READ isLiveAvailable NOTIFY changed)
    Q_PROPERTY(QString liveUnavailableNote READ liveUnavailableNote NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString pendingWorkHelp READ pendingWorkHelp CONSTANT)
    Q_PROPERTY(QString stopTitle READ stopTitle CONSTANT)
    Q_PROPERTY(QString stopAccessibilityLabel READ stopAccessibilityLabel CONSTANT)
    Q_PROPERTY(QString stopHelp READ stopHelp CONSTANT)
    Q_PROPERTY(QString leaveLiveHelp READ leaveLiveHelp CONSTANT)
    Q_PROPERTY(QString connectingAccessibilityLabel READ connectingAccessibilityLabel CONSTANT)

public:
    explicit OxaPillViewModel(OxaLayerModel* layer, QObject* parent = nullptr);

    // The layer intents the controls call; each is the layer's own by default.
    struct Intents {
        std::function<void()> toggleConversation;
        std::function<void()> closeConversation;
        std::function<void(OxaParticipationState)> setParticipation;
        std::function<void()> stop;
        std::function<void()> muteLive;
        std::function<void()> unmuteLive;
    };

    // Where the inputs come from and where the intents go: the layer by default. A host showing
    // fixed states (the gallery, the views' tests) reads and acts elsewhere; `refresh` announces
    // a change of its inputs.
    void setInputsSource(std::function<OxaPillInputs()> source);
    void setIntents(Intents intents) { intents_ = std::move(intents); }
    Intents layerIntents() const;
    void refresh();

    OxaPillInputs inputs() const;
    OxaPillPresentation presentation() const;

    QVariant screenContextLabel() const;
    void setScreenContextLabel(const QVariant& label);
    QString mode() const;
    QString stateName() const;
    bool isSpeaking() const { return presentation().isSpeaking; }
    bool showsBubbleCap() const { return presentation().showsBubbleCap; }
    bool hasPendingWork() const { return presentation().hasPendingWork; }
    bool showsLiveStyle() const { return presentation().showsLiveStyle(); }
    bool pulses() const { return presentation().pulses(); }
    QString accessibilityLabel() const;
    QString helpText() const;
    QString accentColor() const;
    QString voiceVisualState() const;
    double inputLevel() const { return inputs().inputLevel; }
    double outputLevel() const { return inputs().outputLevel; }
    bool isLiveMuted() const { return inputs().isLiveMuted; }
    bool isPanelPresented() const { return inputs().isPanelPresented; }
    QString connectingLabel() const;
    QString capHelp() const;
    QString capAccessibilityLabel() const;
    QString muteHelp() const;
    // Live, Listen, Silent: {state, title, description, icon, isSelected, isDisabled,
    // accessibilityLabel}.
    QVariantList options() const;
    bool isLiveAvailable() const { return inputs().isLiveAvailable; }
    QString liveUnavailableNote() const;
    QString title() const;
    QString pendingWorkHelp() const;
    QString stopTitle() const;
    QString stopAccessibilityLabel() const;
    QString stopHelp() const;
    QString leaveLiveHelp() const;
    QString connectingAccessibilityLabel() const;

    // Intents, each one layer call.
    Q_INVOKABLE void toggleConversation();
    Q_INVOKABLE void closeConversation();
    Q_INVOKABLE void setParticipation(const QString& state);
    Q_INVOKABLE void stop();
    Q_INVOKABLE void toggleLiveMute();
    // Leaving Live, connecting or running, is Listen chosen.
    Q_INVOKABLE void endLive();

Q_SIGNALS:
    void changed();
    void levelsChanged();

private:
    QPointer<OxaLayerModel> layer_;
    std::function<OxaPillInputs()> source_;
    Intents intents_;
    std::optional<std::string> screenContextLabel_;
};

} // namespace oxa
