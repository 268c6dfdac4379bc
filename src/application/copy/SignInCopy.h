#pragma once

#include <string>
#include <string_view>

// Texts of the sign-in screen.
namespace oxa::SignInCopy {

inline constexpr std::string_view title = "OXAPoker";
inline constexpr std::string_view subtitle = "Sign in to review your game and continue learning.";
inline constexpr std::string_view accountDisabled = "Account disabled";
inline constexpr std::string_view signIn = "Sign in";
// Ends in the single ellipsis character.
inline constexpr std::string_view openingSignIn = "Opening secure sign in…";
inline constexpr std::string_view registerAccount = "Register";
inline constexpr std::string_view cancel = "Cancel";
inline constexpr std::string_view signInFailed = "Sign in failed";
inline constexpr std::string_view privacyPolicy = "Privacy Policy";
inline constexpr std::string_view terms = "Terms";

// "Your hands and sessions never leave your computer." (or "... your Mac." when false).
std::string privacyNote(bool saysComputer);

} // namespace oxa::SignInCopy
