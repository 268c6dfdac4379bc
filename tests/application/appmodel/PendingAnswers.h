#pragma once

// Fakes whose answers resolve in the order a test chooses: every call waits until the test
// answers it, so a test can finish the second call before the first.

#include "application/session/SessionTask.h"
#include "application/session/SessionTestSupport.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace oxa::testing {

template <class T>
class PendingAnswers {
public:
    struct Call {
        std::shared_ptr<SessionTask> gate = std::make_shared<SessionTask>();
        std::function<T()> answer;
    };

    QCoro::Task<T> next() {
        auto call = std::make_shared<Call>();
        calls_.push_back(call);
        co_await call->gate;
        co_return call->answer();
    }

    size_t count() const { return calls_.size(); }
    void answer(size_t index, T value) {
        at(index).answer = [value] { return value; };
        at(index).gate->finish();
    }
    template <class Error>
    void fail(size_t index, Error error) {
        at(index).answer = [error]() -> T { throw error; };
        at(index).gate->finish();
    }

private:
    Call& at(size_t index) {
        if (index >= calls_.size()) throw std::logic_error("no such call");
        return *calls_[index];
    }
    std::vector<std::shared_ptr<Call>> calls_;
};

} // namespace oxa::testing
