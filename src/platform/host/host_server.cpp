// Between cpp-httplib's requests and the host's.
#include "platform/host/host_server.h"

#include "platform/host/backend.h"
#include "platform/host/host.h"

#include <fmt/format.h>
#include <httplib.h>
#include <malloc.h>

#include <algorithm>
#include <string_view>

namespace Corvantis::Tessary {
namespace {

constexpr std::size_t MaxTargetBytes = 1024;
constexpr int LengthRequired = 411;
constexpr int TargetTooLong = 414;
constexpr int TooManyRequests = 429;
constexpr int HeadTooLarge = 431;
/// The library's own lines among a request's headers, which the client did not send.
constexpr std::string_view AddedHeaders[] = {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"};
constexpr std::size_t AddressesRemembered = 4096;

std::unique_ptr<httplib::Server> MakeServer(const HostServerOptions& options) {
    std::unique_ptr<httplib::Server> server;
    if (options.CertificateFile.empty()) {
        server = std::make_unique<httplib::Server>();
    } else {
        server = std::make_unique<httplib::SSLServer>(options.CertificateFile.c_str(), options.KeyFile.c_str());
        if (!server->is_valid())
            throw std::runtime_error("The certificate or its key cannot be used.");
    }
    return server;
}

/// Each thread holds an answer while it is written, and one as large as a picture would otherwise stay in that thread's
/// heap once it has gone: a crowd that held every thread would leave the host that much larger for good. The setting is
/// the whole process's; the game's video, which frees large blocks every frame, sets its own when it starts.
void GiveBackLargeBlocks() {
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
}

/// Tells the guard of each connection as soon as the server has taken it, before the server reads from it.
class WatchedPool : public httplib::ThreadPool {
public:
    WatchedPool(std::size_t threads, ConnectionGuard& guard) : ThreadPool(threads), _guard(guard) {}

    void enqueue(std::function<void()> serve) override {
        ThreadPool::enqueue(std::move(serve));
        _guard.Accepted();
    }

private:
    ConnectionGuard& _guard;
};

void ReuseAddress(socket_t socket) {
    const int isOn = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &isOn, sizeof isOn);
}

/// Answers the port.
int Bind(httplib::Server& server, const HostServerOptions& options) {
    // Left alone, the library shares a port that is taken, and two hosts would each get half of the requests.
    socket_t listening = INVALID_SOCKET;
    server.set_socket_options([&](socket_t socket) {
        ReuseAddress(socket);
        listening = socket;
    });
    const int port = options.Port == 0 ? server.bind_to_any_port(options.Address) : options.Port;
    const bool isBound = port >= 0 && (options.Port == 0 || server.bind_to_port(options.Address, port));
    // The server keeps its options, and `listening` is gone once this returns.
    server.set_socket_options(ReuseAddress);
    if (!isBound)
        throw std::runtime_error(fmt::format("Cannot listen on port {} of {}.", options.Port, options.Address));
    // The library queues only a few connections that it has not taken yet, and drops the others' first attempts,
    // which a client makes again a second later: a crowd of slow clients would cost an honest one seconds so.
    listen(listening, SOMAXCONN);
    return port;
}

/// From the request line to the empty line, as the client sent it.
bool IsHeadTooLarge(const httplib::Request& request, const ConnectionLimits& limits) {
    std::size_t bytes = request.method.size() + request.target.size() + request.version.size() + 6;
    std::size_t lines = request.headers.size();
    for (const auto& [name, value] : request.headers) {
        if (std::ranges::find(AddedHeaders, name) != std::end(AddedHeaders))
            --lines;
        else
            bytes += name.size() + value.size() + 4;
    }
    return bytes > limits.HeadBytes || lines > std::size_t(limits.HeadLines);
}

/// The library's limit on a body holds only for one whose size is told in advance, and it takes any number of header
/// lines.
httplib::Server::HandlerWithResponse RefuseUnbounded(ConnectionLimits limits) {
    return [limits](const httplib::Request& request, httplib::Response& response) {
        const bool hidesSize = request.has_header("Transfer-Encoding") || request.has_header("Content-Encoding") ||
                               (request.method != "GET" && !request.has_header("Content-Length"));
        if (hidesSize)
            response.status = LengthRequired;
        else if (request.target.size() > MaxTargetBytes)
            response.status = TargetTooLong;
        else if (IsHeadTooLarge(request, limits))
            response.status = HeadTooLarge;
        else
            return httplib::Server::HandlerResponse::Unhandled;
        return httplib::Server::HandlerResponse::Handled;
    };
}

ConnectionEnds EndsOf(const httplib::Request& request) {
    return {request.remote_addr, request.remote_port, request.local_addr, request.local_port};
}

const char* ContentTypeOf(const std::string& path) {
    if (path.ends_with(".png"))
        return "image/png";
    return path.ends_with(".json") || path.starts_with("/v1/") ? "application/json" : "application/octet-stream";
}

} // namespace

HostServer::HostServer(const Host& host, const HostServerOptions& options)
    : _options(options), _server(MakeServer(options)) {
    GiveBackLargeBlocks();
    AddHandlers(host);
    const int port = Bind(*_server, options);
    _guard = std::make_unique<ConnectionGuard>(port, options.Connections, Backend::MaxBodyBytes,
                                               !options.CertificateFile.empty());
    _server->new_task_queue = [this] { return new WatchedPool(std::size_t(_options.Connections.Threads), *_guard); };
    const bool isIpv6 = options.Address.find(':') != std::string::npos;
    _url = fmt::format("{}://{}{}{}:{}/", options.CertificateFile.empty() ? "http" : "https", isIpv6 ? "[" : "",
                       options.Address, isIpv6 ? "]" : "", port);
    _listener = std::jthread([this] { _server->listen_after_bind(); });
    // A stop that came before the listening began would be lost.
    while (!_server->is_running())
        std::this_thread::yield();
}

HostServer::~HostServer() {
    _server->stop();
}

void HostServer::AddHandlers(const Host& host) {
    const httplib::Server::Handler serve = [this, &host](const httplib::Request& request, httplib::Response& response) {
        _guard->Served(EndsOf(request));
        const Engine::HttpRequest asked{.Url = "http://host" + request.target,
                                        .Method = request.method,
                                        .Headers = {request.headers.begin(), request.headers.end()},
                                        .Body = request.body};
        const std::scoped_lock lock(_hostInUse);
        // Only a sign-in that makes a user is counted: however many new users are turned away, a known player is not.
        if (host.IsLimited(asked) && !MayMakeUser(request.remote_addr)) {
            response.status = TooManyRequests;
            return;
        }
        Engine::HttpResponse answer = host.Serve(asked);
        response.status = answer.Status;
        response.body = std::move(answer.Body);
        response.set_header("Content-Type", ContentTypeOf(request.path));
    };
    _server->set_pre_routing_handler(RefuseUnbounded(_options.Connections));
    // Called once the answer has gone, before the connection closes and its ends may be taken by another.
    _server->set_logger(
        [this](const httplib::Request& request, const httplib::Response&) { _guard->Answered(EndsOf(request)); });
    _server->set_payload_max_length(Backend::MaxBodyBytes);
    // An idle connection would hold one of the few threads.
    _server->set_keep_alive_max_count(1);
    _server->Get("/.*", serve).Post("/.*", serve).Delete("/.*", serve);
}

// Each address has a burst that refills at a steady pace, kept as the moment at which it would be whole again, and
// so have all of them together. A refused sign-in takes from neither.
bool HostServer::MayMakeUser(const std::string& address) {
    const std::scoped_lock lock(_signInsInUse);
    const Clock::time_point now = Clock::now();
    if (_signInsFullAt.size() > AddressesRemembered)
        std::erase_if(_signInsFullAt, [&](const auto& each) { return each.second <= now; });
    Clock::time_point& fullAt = _signInsFullAt[address];
    const Clock::time_point fullAfterThis = std::max(fullAt, now) + _options.SignInEvery;
    const Clock::time_point allFullAfterThis = std::max(_allSignInsFullAt, now) + _options.AllSignInsEvery;
    if (fullAfterThis - now > _options.SignInBurst * _options.SignInEvery ||
        allFullAfterThis - now > _options.AllSignInsBurst * _options.AllSignInsEvery)
        return false;
    fullAt = fullAfterThis;
    _allSignInsFullAt = allFullAfterThis;
    return true;
}

} // namespace Corvantis::Tessary
