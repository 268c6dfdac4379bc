#pragma once

#include "app/commandcenter/AppCommandCenter.h"
#include "app/context/AccountCommandPerforming.h"

#include <memory>

namespace oxa {

// The account shell's commands go to the account's command center; the center publishes each
// outcome in `lastResult`.
class CommandCenterPerformer final : public AccountCommandPerforming {
public:
    explicit CommandCenterPerformer(std::weak_ptr<AppCommandCenter> center) : center_(std::move(center)) {}
    void perform(const AppCommand& command) override;

private:
    std::weak_ptr<AppCommandCenter> center_;
};

} // namespace oxa
