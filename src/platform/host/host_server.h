// Serves a `Host` on a real port.
#pragma once

#include "platform/host/connection_guard.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace Corvantis::Tessary {

class Host;

struct HostServerOptions {
    std::string Address = "127.0.0.1";
    /// 0 takes any free one.
    int Port = 0;
    /// PEM files. With them it speaks HTTPS, and nothing else.
    std::string CertificateFile;
    std::string KeyFile;
    ConnectionLimits Connections;
    /// Anonymous sign-ins that make a user, which one address may make at once, and then one more each `SignInEvery`.
    /// Those of known users are not counted.
    int SignInBurst = 10;
    std::chrono::milliseconds SignInEvery{6000};
    /// The same for all addresses together, since a client may have many.
    int AllSignInsBurst = 100;
    std::chrono::milliseconds AllSignInsEvery{1000};
};

/// Listens on threads of its own for as long as it lives. They use the host one at a time; nobody else may meanwhile.
class HostServer {
public:
    /// Throws when the certificate or the port cannot be used.
    HostServer(const Host& host, const HostServerOptions& options);
    ~HostServer();

    /// Ends in "/".
    const std::string& Url() const { return _url; }

private:
    using Clock = std::chrono::steady_clock;

    void AddHandlers(const Host& host);
    bool MayMakeUser(const std::string& address);

    HostServerOptions _options;
    std::unique_ptr<httplib::Server> _server;
    std::unique_ptr<ConnectionGuard> _guard;
    std::mutex _signInsInUse;
    /// When each address will have its whole burst again.
    std::map<std::string, Clock::time_point> _signInsFullAt;
    Clock::time_point _allSignInsFullAt;
    std::string _url;
    std::mutex _hostInUse;
    std::jthread _listener;
};

} // namespace Corvantis::Tessary
