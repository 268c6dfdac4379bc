/*
 * Turns the session store's optional notice into the value QML shows, or an invalid QVariant when
 * there is no store or no notice to tell.
 */
#include "app/signin/SessionNotKeptNotice.h"

#include "app/screenmodel/ScreenModelVariant.h"
#include "application/presentation/UXFeedback.h"
#include "application/session/SessionStore.h"

namespace oxa {

QVariant sessionNotKeptNotice(const SessionStore* sessionStore) {
    // The store may be null because the sign-in view model passes what its QPointer holds.
    if (!sessionStore || !sessionStore->sessionNotKeptNotice()) return {};
    return screenModelVariant(UXInlineFeedbackModel{UXFeedbackTone::warning,
                                                    std::string(SessionStore::sessionNotKeptNoticeTitle),
                                                    *sessionStore->sessionNotKeptNotice(), {}, false});
}

} // namespace oxa
