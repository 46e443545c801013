// Serves a `Host` on a real port.
#pragma once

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
    void AddHandlers(const Host& host);

    std::unique_ptr<httplib::Server> _server;
    std::string _url;
    std::mutex _hostInUse;
    std::jthread _listener;
};

} // namespace Corvantis::Tessary
