// Signs requests and opens the envelopes of their answers.
#include "models/remote/api_client.h"

#include "core/application/application_service.h"
#include "engine/json/json.h"
#include "models/auth/auth.h"
#include "models/notifications/notifications.h"
#include "platform/platform_settings.h"
#include "platform/web_requests.h"
#include "plinthos/installer.h"

namespace Corvantis::Tessary {
namespace {

using namespace BackendApi;
using Helmsa::Promise;

/// Answers are read within a frame. The longest honest one, both full rankings, is a twentieth of this.
constexpr std::size_t MaxAnswerBytes = 1 << 20;
/// Players, both global and local.
constexpr const char* LeaderboardsQuery = "?p&g&l";

// Turns a refusal into an exception that carries the caller's text with the backend's code and
// message. An accepted answer may still lack its payload, so the result is optional and each
// caller decides what that means. The payload type must be named in the call, because no argument
// reveals it.
template <class Payload>
std::optional<Payload> GetResponseData(const std::string& text, const std::string& refusalText) {
    auto answer = Engine::ReadJson<BackendResponse<Payload>>(text, Engine::JsonMode::Lenient);
    if (!answer.Status)
        throw std::runtime_error(refusalText + "\n Error code: " + std::to_string(answer.ErrorCode) +
                                 " \n Message: " + answer.Message);
    return std::move(answer.Data);
}

class ApiClient final : public IApiClient {
public:
    ApiClient(IAuthService& auth, IApplicationService& application, IRemoteNotificationsService& push, WebRequests& web,
              PlatformSettings& settings)
        : _auth(auth), _application(application), _push(push), _web(web), _settings(settings) {}

    // An accepted answer without data becomes a default record, so the caller has to check for an
    // empty id.
    Promise<GetPlayerRawData> GetPlayer() override {
        const std::string text = co_await Request("GET", PlayerPath);
        co_return GetResponseData<GetPlayerRawData>(text, "Failed to get remote player data.")
            .value_or(GetPlayerRawData{});
    }

    Promise<std::string> StorePlayer(RemotePlayerProperties newProperties) override {
        // The body is complete before the request starts. If building it fails, nothing is sent.
        const std::string body = co_await GetBody(std::move(newProperties));
        const std::string text = co_await Request("POST", StorePath, body);
        const auto data = GetResponseData<PlayerStoreData>(text, "Failed to update remote player data.");
        // Unlike the two reads, a store treats missing data as a failure and not as an empty
        // default.
        if (!data)
            throw std::runtime_error("The answer to a store holds no data.");
        co_return data->Uuid;
    }

    Promise<LeaderboardsData> GetLeaderboards() override {
        const std::string text = co_await Request("GET", std::string(LeaderboardsPath) + LeaderboardsQuery);
        co_return GetResponseData<LeaderboardsData>(text, "Failed to get leaderboards.").value_or(LeaderboardsData{});
    }

private:
    // Waits for a push token only when notifications are available; otherwise the token keeps its
    // default. The level goes in twice, as player data and as the leaderboard score. The player is
    // taken by value, so it lives in the coroutine across the wait.
    Promise<std::string> GetBody(RemotePlayerProperties player) {
        NotificationData pushData{.Platform = _application.Platform(), .DeviceId = _application.DeviceId()};
        if (player.NotificationsAvailable)
            pushData.Token = co_await _push.GetNotificationsToken();
        co_return Engine::WriteJson(RawPlayerData{
            .Data = PlayerMetaData{player.PlayerNickname, player.AvatarId, player.Level},
            .Lb = {.Score = {player.Level}, .Locale = {_application.LocaleCode()}},
            .PushData = pushData,
        });
    }

    // Every call passes through here and asks for the user's token first, so without a user
    // nothing is sent. The strings are taken by value because they must outlast the waits.
    Promise<std::string> Request(std::string method, std::string path, std::string body = {}) {
        const std::optional<std::string> token = co_await _auth.GetUserToken();
        if (!token)
            throw std::runtime_error("Nobody is signed in.");
        Engine::HttpRequest request{.Url = _settings.BackendHost + path,
                                    .Method = std::move(method),
                                    .Body = std::move(body),
                                    .TimeoutSeconds = TimeoutSec};
        // The signature covers the exact text that is sent, so the body must not change after
        // this. It is read from the request because the parameter has been moved from. A GET has
        // no body and gets neither header.
        if (!request.Body.empty()) {
            request.Headers.Set(SignatureHeader, GetSecToken(_settings.SigningKey, request.Body));
            request.Headers.Set(ContentTypeHeader, JsonContentType);
        }
        request.Headers.Set(ApiKeyHeader, _settings.ApiKey);
        request.Headers.Set(TokenHeader, *token);

        Engine::HttpResponse response = co_await _web.Send(std::move(request));
        if (!response.Error.empty())
            throw std::runtime_error("Failed to send player update request. Error = " + response.Error);
        // Exactly 1048576 bytes still pass, and one more fails the call before any parsing.
        if (response.Body.size() > MaxAnswerBytes)
            throw std::runtime_error("The answer is too long.");
        co_return std::move(response.Body);
    }

    IAuthService& _auth;
    IApplicationService& _application;
    IRemoteNotificationsService& _push;
    WebRequests& _web;
    // Read at each request, so a changed host or key applies from the next one.
    const PlatformSettings& _settings;
};

} // namespace

void InstallApiClient(Plinthos::Installer& installer) {
    installer.FastBind<ApiClient, IApiClient>();
}

} // namespace Corvantis::Tessary
