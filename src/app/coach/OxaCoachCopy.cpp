/*
 * Gathers the coach's wording from the shared copy constants and hands it to QML through one
 * singleton, as a map of named texts and a list of prompts. Both properties are constant, so QML
 * bindings read them without waiting for a change signal.
 */
#include "app/coach/OxaCoachCopy.h"

#include "application/coach/channel/OxaExamplePrompts.h"
#include "application/coach/layer/OxaLayerCopy.h"
#include "app/screenmodel/QtText.h"

#include <QVariantMap>

namespace oxa {

// The QML engine calls this factory for the singleton and takes ownership of the result, so the
// object is made without a parent.
OxaCoachCopy* OxaCoachCopy::create(QQmlEngine*, QJSEngine*) { return new OxaCoachCopy; }

QVariantMap OxaCoachCopy::texts() const {
    namespace C = OxaLayerCopy;
    namespace M = OxaMessagePresentation;
    // The keys are what views look up at run time: renaming one here compiles, but leaves its
    // readers with undefined.
    return namedTexts({
        {"coachName", C::coachName},
        {"helpTitle", C::helpTitle},
        {"composerPlaceholder", C::composerPlaceholder},
        {"sendMessage", C::sendMessage},
        {"conversationWidth", C::conversationWidth},
        {"hold", C::hold},
        {"holdToTalk", C::holdToTalk},
        {"holdToTalkHelp", C::holdToTalkHelp},
        {"stopSpeaking", OxaStopSpeakingCopy::accessibilityLabel},
        {"stopSpeakingHelp", OxaStopSpeakingCopy::help},
        {"emptyPrompt", C::emptyPrompt},
        {"elementQuestionHint", C::elementQuestionHint},
        {"explainThis", C::explainThis},
        {"latestMessage", C::latestMessage},
        {"interrupted", M::interruptedBadge},
        {"interruptedAccessibilityLabel", M::interruptedAccessibilityLabel},
        {"discussAccessibilityLabel", M::discussAccessibilityLabel},
        {"pendingReply", C::pendingReply},
        {"thinking", C::thinking},
        {"dismiss", C::dismiss},
        {"dismissNotice", C::dismissNotice},
        {"openSystemSettings", C::openSystemSettings},
        {"checkAgain", C::checkAgain},
    });
}

QVariantList OxaCoachCopy::examplePrompts() const {
    QVariantList prompts;
    // The icon goes out as its raw value, with no symbol lookup here.
    for (const OxaExamplePrompts::Prompt& prompt : OxaExamplePrompts::all())
        prompts.append(QVariantMap{{QStringLiteral("icon"), qString(rawValue(prompt.icon))},
                                   {QStringLiteral("text"), qString(prompt.text)}});
    return prompts;
}

} // namespace oxa
