#pragma once

// A value that others watch. Observers are told of every new value before the holder keeps
// it, so one that reads the holder back during the call still sees the previous value; a new
// observer is told the current value at once. Used on one thread (the main thread); observers
// may subscribe or cancel while being told.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace oxa {

// Ends one observation when cancelled or destroyed. Holding it keeps the observation alive.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel() {
        if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
    }

private:
    std::function<void()> cancel_;
};

template <class T>
class Published {
public:
    using Observer = std::function<void(const T&)>;

    explicit Published(T value = T{}) : value_(std::move(value)), observers_(std::make_shared<Observers>()) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    const T& value() const { return value_; }

    // Tells every observer, then keeps the value.
    void set(T value) {
        // A copy, so observers that subscribe or cancel while being told do not disturb the walk.
        const auto observers = *observers_;
        for (const auto& [id, observer] : observers)
            if (observers_->count(id)) (*observer)(value);
        value_ = std::move(value);
    }

    [[nodiscard]] Subscription subscribe(Observer observer) {
        const uint64_t id = nextID_++;
        // One observer object, told of every value, so state it keeps between calls holds.
        auto stored = std::make_shared<Observer>(std::move(observer));
        observers_->emplace(id, stored);
        (*stored)(value_);
        std::weak_ptr<Observers> weak = observers_;
        return Subscription([weak, id] {
            if (auto observers = weak.lock()) observers->erase(id);
        });
    }

private:
    using Observers = std::map<uint64_t, std::shared_ptr<Observer>>;
    T value_;
    std::shared_ptr<Observers> observers_;
    uint64_t nextID_ = 0;
};

} // namespace oxa
