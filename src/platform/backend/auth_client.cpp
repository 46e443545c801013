// The sign-in requests, and the file that remembers their outcome. Like all of the data folder's files, only its owner
// can read it.
#include "platform/backend/auth_client.h"

#include "engine/json/json.h"
#include "engine/net/secrets.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/files.h"
#include "helmsa/logger.h"
#include "platform/platform_settings.h"
#include "platform/web_requests.h"

namespace Corvantis::Tessary {
namespace {

constexpr std::string_view FileName = "sign_in.json";

/// By backend, so that a token is only ever shown to the one that gave it. A user with no id is a sign-in that has
/// been asked for and not yet answered, and its token is the key that the backend makes the user's token from.
using StoredUsers = std::map<std::string, AuthUser>;

/// The parser's own message quotes the text, which holds a token.
template <class Record>
std::optional<Record> TryRead(const std::string& text) {
    try {
        return Engine::ReadJson<Record>(text);
    } catch (const Engine::JsonError&) {
        return std::nullopt;
    }
}

StoredUsers LoadUsers(Engine::DataFolder& folder) {
    const std::optional<StoredUsers> users = TryRead<StoredUsers>(folder.Read(FileName).value_or("{}"));
    if (!users)
        folder.SetAside(FileName, "it holds no users");
    return users.value_or(StoredUsers{});
}

} // namespace

AuthClient::AuthClient(WebRequests& web, Engine::DataFolder& folder, const PlatformSettings& settings)
    : _web(web), _folder(folder), _settings(settings), _users(LoadUsers(folder)) {}

std::optional<AuthUser> AuthClient::CurrentUser() const {
    const auto user = _users.find(_settings.BackendHost);
    return user == _users.end() || user->second.UserId.empty() ? std::nullopt : std::optional(user->second);
}

// The key is made here and is on the disk before it is sent, so that a kill before the answer is kept leaves
// nothing but a sign-in that the next one finishes, as the same user.
Helmsa::Promise<AuthUser> AuthClient::SignInAnonymously() {
    if (!_users.contains(_settings.BackendHost)) {
        _users[_settings.BackendHost].Token =
            Engine::UnguessableText(BackendApi::TokenAlphabet, BackendApi::TokenLength);
        if (!Keep()) {
            _users.erase(_settings.BackendHost);
            throw std::runtime_error("The sign-in cannot be kept.");
        }
    }
    const AuthUser user = co_await Send("POST", BackendApi::SignInPath);
    if (user.UserId.empty() || user.Token.empty())
        throw std::runtime_error("The sign-in gave no user.");
    if (const auto kept = _users.find(_settings.BackendHost);
        kept == _users.end() || kept->second.UserId != user.UserId || kept->second.Token != user.Token) {
        _users[_settings.BackendHost] = user;
        Keep();
    }
    co_return user;
}

Helmsa::Promise<> AuthClient::DeleteCurrentUser() {
    co_await Send("DELETE", BackendApi::UserPath);
    _users.erase(_settings.BackendHost);
    Keep();
}

bool AuthClient::Keep() {
    // Written at once rather than by the folder's writer: a sign-in must not be sent before its token is kept.
    try {
        Engine::ReplaceFile(_folder.Path() / FileName, Engine::WriteJson(_users));
        return true;
    } catch (const std::system_error& error) {
        Helmsa::Logger::LogWarning(std::string("Could not write ") + std::string(FileName) + ": " +
                                   error.code().message() + ".");
        return false;
    }
}

Helmsa::Promise<AuthUser> AuthClient::Send(std::string method, std::string path) {
    Engine::HttpRequest request{.Url = _settings.BackendHost + path,
                                .Method = std::move(method),
                                .Headers = {{BackendApi::ApiKeyHeader, _settings.ApiKey}},
                                .TimeoutSeconds = BackendApi::TimeoutSec};
    if (const auto user = _users.find(_settings.BackendHost); user != _users.end())
        request.Headers.Set(BackendApi::TokenHeader, user->second.Token);

    const Engine::HttpResponse response = co_await _web.Send(std::move(request));
    if (response.Result() != Engine::HttpResult::Success)
        throw std::runtime_error(response.Error);
    const auto answer = TryRead<BackendResponse<AuthUser>>(response.Body);
    if (!answer || !answer->Status)
        throw std::runtime_error(answer ? answer->Message : "The answer cannot be read.");
    co_return answer->Data.value_or(AuthUser{});
}

} // namespace Corvantis::Tessary
