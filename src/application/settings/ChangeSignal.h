#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace oxa {

// A change notice observers subscribe to; the screens' QObjects forward it as a Qt signal.
// Observers run in subscription order on the thread that sends the notice. An observer must
// unsubscribe before it goes away.
class ChangeSignal {
public:
    using Subscription = int;

    Subscription subscribe(std::function<void()> observer) {
        observers_.emplace_back(++lastSubscription_, std::move(observer));
        return lastSubscription_;
    }
    void unsubscribe(Subscription subscription) {
        std::erase_if(observers_, [&](const auto& entry) { return entry.first == subscription; });
    }
    void send() const {
        const auto observers = observers_; // an observer may unsubscribe while it runs
        for (const auto& [subscription, observer] : observers) observer();
    }

private:
    std::vector<std::pair<Subscription, std::function<void()>>> observers_;
    Subscription lastSubscription_ = 0;
};

} // namespace oxa
