/*
 * Builds the sign-in privacy sentence, with one flag choosing the word for the device.
 */
#include "application/copy/SignInCopy.h"

namespace oxa::SignInCopy {

std::string privacyNote(bool saysComputer) {
    std::string text = "Your hands and sessions never leave your ";
    text += saysComputer ? "computer" : "Mac";
    text += ".";
    return text;
}

} // namespace oxa::SignInCopy
