#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>

#include <optional>
#include <string>

namespace oxa {

// What the account section needs of the session: the signed-in user's display name, the
// display-name rule, and saving a new name. The session store implements it.
class DisplayNameSaving {
public:
    virtual ~DisplayNameSaving() = default;

    // The stored name; none when nobody is signed in or no name is set.
    virtual std::optional<std::string> displayName() const = 0;
    // The name as it would be stored (blanks collapsed, cut to its first 64 characters); none
    // when nothing is left.
    virtual std::optional<std::string> normalizedDisplayName(const std::string& text) const = 0;
    // Saves the name (none asks for no name); the failure sentence, or none.
    virtual QCoro::Task<std::optional<std::string>> updateDisplayName(std::optional<std::string> name) = 0;
};

class SessionStore;

// The display name over the process's session store: the signed-in user's name, the
// account's display-name rule and the store's saving. A store that is gone reads as nobody
// signed in and saves nothing.
class SessionDisplayNameSaving final : public DisplayNameSaving {
public:
    explicit SessionDisplayNameSaving(QPointer<SessionStore> store);

    std::optional<std::string> displayName() const override;
    std::optional<std::string> normalizedDisplayName(const std::string& text) const override;
    QCoro::Task<std::optional<std::string>> updateDisplayName(std::optional<std::string> name) override;

private:
    QPointer<SessionStore> store_;
};

} // namespace oxa
