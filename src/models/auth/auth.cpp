// Signs in once a run, and publishes the outcome.
#include "models/auth/auth.h"

#include "core/time/time_debugger.h"
#include "helmsa/logger.h"
#include "helmsa/mutable.h"
#include "platform/backend/auth_client.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using Helmsa::Promise;

class CloudAuthService final : public IAuthModel, public IAuthService {
public:
    CloudAuthService(AuthClient& client, ITimeDebugger& timeDebugger) : _client(client), _timeDebugger(timeDebugger) {}

    Helmsa::IBindable<bool> IsAuthorized() const override { return _isAuthorized; }
    Helmsa::IBindable<std::optional<std::string>> UserId() const override { return _userId; }

    // The first call starts the task, and later calls await that same one, whether or not it has
    // finished.
    Promise<bool> Authorize() override {
        if (!_authTask)
            _authTask = AuthorizeInternal();
        try {
            co_return co_await _authTask;
        } catch (const std::exception& error) {
            Helmsa::Logger::LogException(error);
            // A refused sign-in does not come this way: AuthorizeInternal turns it into false, and
            // the task stays. Only an exception that escapes it clears the task, and the next call
            // then starts afresh.
            _authTask = {};
        }
        co_return false;
    }

    // A standard exception from the client becomes a plain false, without a log entry.
    Promise<bool> DeleteUser() override {
        try {
            co_await _client.DeleteCurrentUser();
            co_return true;
        } catch (const std::exception&) {
            co_return false;
        }
    }

    Promise<std::optional<std::string>> GetUserToken() override {
        if (!_client.CurrentUser())
            co_await Authorize();
        // Asked again, since the sign-in may just have produced the user. The result of Authorize
        // is ignored, because what counts is whether there is a user now.
        const std::optional<AuthUser> user = _client.CurrentUser();
        co_return user ? std::optional(user->Token) : std::nullopt;
    }

private:
    Promise<bool> AuthorizeInternal() {
        const auto block = _timeDebugger.StartMeasure("Authorization");
        // Stays empty when the sign-in throws. The flag, the published id and the result are all
        // taken from it, so they tell the same story.
        std::optional<std::string> userId;
        try {
            userId = (co_await _client.SignInAnonymously()).UserId;
        } catch (const std::exception& error) {
            Helmsa::Logger::LogWarning("The cloud sign-in failed.\n" + Helmsa::ErrorText(error));
        }
        _isAuthorized.SetValue(userId.has_value());
        _userId.SetValue(userId);
        co_return userId.has_value();
    }

    AuthClient& _client;
    ITimeDebugger& _timeDebugger;
    Promise<bool> _authTask;
    Helmsa::Mutable<bool> _isAuthorized;
    Helmsa::Mutable<std::optional<std::string>> _userId;
};

} // namespace

void InstallAuth(Plinthos::Installer& installer) {
    installer.FastBind<CloudAuthService, IAuthModel, IAuthService>();
}

} // namespace Corvantis::Tessary
