// A popup that ends with an answer for whoever opened it.
#pragma once

#include "plinthos/view_model.h"

namespace Corvantis::Tessary {

template <class T>
struct ResultViewPayload : Plinthos::IPayload {
    explicit ResultViewPayload(std::function<void(T)> resultCallback, std::function<void()> cancelCallback = {})
        : ResultCallback(std::move(resultCallback)), CancelCallback(std::move(cancelCallback)) {}

    std::function<void(T)> ResultCallback;
    std::function<void()> CancelCallback;
};

/// However it is destroyed, it then runs one of the payload's callbacks: with the last result set, or else the cancel.
template <class T>
class ResultViewModel : public Plinthos::ViewModel {
public:
    explicit ResultViewModel(std::shared_ptr<ResultViewPayload<T>> payload) : _payload(std::move(payload)) {}

    void SetResult(T result) { _result = std::move(result); }

    Helmsa::Promise<> CloseWithResult(T result) {
        SetResult(std::move(result));
        return Close();
    }

protected:
    void OnDestroyInternal() override {
        if (_result && _payload->ResultCallback)
            _payload->ResultCallback(*_result);
        else if (!_result && _payload->CancelCallback)
            _payload->CancelCallback();
    }

private:
    std::shared_ptr<ResultViewPayload<T>> _payload;
    std::optional<T> _result;
};

} // namespace Corvantis::Tessary
