// A host of its own for the tests of the backend and its server, and the clients that try it.
#pragma once

#include "engine/assets/asset_store.h"
#include "engine/assets/find_assets.h"
#include "engine/scene/clock.h"
#include "platform/backend/protocol.h"
#include "platform/host/backend.h"
#include "platform/host/host.h"
#include "platform/host/host_server.h"
#include "platform/platform_settings.h"
#include "support/temp_folder.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace Corvantis::Tessary {

struct SeparateHost {
    TempFolder Folder;
    PlatformSettings Settings;
    Engine::AssetStore Assets{Engine::FindAssets()};
    Engine::VirtualClock Clock{{}};
    Host Routes{Assets, Clock};
    Backend Players{Routes, Folder.Path(), Settings, Assets, Clock};
};

/// Asks the backend's routes directly.
class BackendTest : public testing::Test, protected SeparateHost {
protected:
    Engine::HttpRequest Request(std::string method, const std::string& path, const std::string& token,
                                std::string body = {}) {
        return {"https://host/v1/" + path,
                std::move(method),
                {{"api-key", Settings.ApiKey},
                 {"token", token},
                 {"Content-Type", "application/json"},
                 {"Sectoken", BackendApi::GetSecToken(Settings.SigningKey, body)}},
                body};
    }
    nlohmann::json DataOf(const Engine::HttpRequest& request) {
        return nlohmann::json::parse(Routes.Serve(request).Body).at("data");
    }
    std::string SignIn() { return DataOf(Request("POST", "auth/anonymous", ""))["token"]; }

    static std::string Body(const std::string& nickname, const nlohmann::json& level, const std::string& locale = "GB",
                            const std::string& avatar = "Portrait2") {
        return nlohmann::json{{"data", {{"nickname", nickname}, {"avatar", avatar}, {"level", level}}},
                              {"lb", {{"score", {{"$set", level}}}, {"locale", {{"$set", locale}}}}},
                              {"pushData", {{"platform", "unknown"}, {"deviceId", "d"}, {"token", nullptr}}}}
            .dump();
    }
};

/// Of a URL that ends in ":PORT/".
inline int PortOf(const std::string& url) {
    return std::stoi(url.substr(url.rfind(':') + 1));
}

/// Its URL without the last "/", as a client of the library takes it.
inline std::string BaseOf(const HostServer& server) {
    return server.Url().substr(0, server.Url().size() - 1);
}

/// The status of an anonymous sign-in from that address, and the token that it gives.
inline std::pair<int, std::string> SignInFrom(const HostServer& server, const SeparateHost& remote,
                                              const std::string& from, const std::string& token) {
    httplib::Client client(BaseOf(server));
    client.set_interface(from);
    const httplib::Result answer = client.Post(
        "/v1/auth/anonymous", {{"Api-Key", remote.Settings.ApiKey}, {"token", token}}, "", "application/json");
    if (!answer || answer->status != 200)
        return {answer ? answer->status : -1, ""};
    return {200, nlohmann::json::parse(answer->body)["data"]["token"]};
}

/// Writes a self-signed certificate for that host name, and its key, into one file.
inline std::string WriteCertificate(const std::filesystem::path& file, const char* hostName) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(hostName), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    const std::unique_ptr<BIO, decltype(&BIO_free)> output(BIO_new_file(file.c_str(), "w"), BIO_free);
    PEM_write_bio_X509(output.get(), certificate.get());
    PEM_write_bio_PrivateKey(output.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    return file;
}

/// A client on an address of its own that sends the first byte of its request at once, and the others only when told.
class SlowClient {
public:
    /// The request's bytes, of which the last is sent again and again once the others have gone. A `fromPort` is
    /// taken even where a connection that has just closed had it, as soon as the system lets it be.
    SlowClient(int port, const std::string& from = "127.0.0.2", std::string request = "G", int fromPort = 0)
        : _request(std::move(request)) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!Connect(port, from, fromPort) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_NE(_socket, -1) << from << ":" << fromPort;
        SendByte();
    }
    SlowClient(const SlowClient&) = delete;
    ~SlowClient() { close(_socket); }

    void SendByte() {
        send(_socket, &_request[std::min(_sent++, _request.size() - 1)], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    }

    bool IsShut() const {
        pollfd waiting{.fd = _socket, .events = POLLIN};
        char byte = 0;
        return poll(&waiting, 1, 0) == 1 && recv(_socket, &byte, 1, MSG_DONTWAIT) <= 0;
    }

private:
    bool Connect(int port, const std::string& from, int fromPort) {
        _socket = socket(AF_INET, SOCK_STREAM, 0);
        const int isOn = 1;
        setsockopt(_socket, SOL_SOCKET, SO_REUSEADDR, &isOn, sizeof isOn);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::uint16_t(fromPort))};
        inet_pton(AF_INET, from.c_str(), &address.sin_addr);
        if (bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
            address.sin_port = htons(std::uint16_t(port));
            if (connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
                return true;
        }
        close(_socket);
        _socket = -1;
        return false;
    }

    int _socket = -1;
    std::string _request;
    std::size_t _sent = 0;
};

/// A connection from an address of its own with a small receive buffer, over TLS when asked, so that the server can
/// send it only as fast as it reads. It waits for each read or write no longer than `patience`.
class NarrowConnection {
public:
    NarrowConnection(int port, const std::string& from, SSL_CTX* tls, int receiveBytes, std::chrono::seconds patience)
        : _socket(::socket(AF_INET, SOCK_STREAM, 0)), _tls(tls ? SSL_new(tls) : nullptr, SSL_free) {
        setsockopt(_socket, SOL_SOCKET, SO_RCVBUF, &receiveBytes, sizeof receiveBytes);
        const timeval wait{.tv_sec = patience.count()};
        setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        setsockopt(_socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        sockaddr_in address{.sin_family = AF_INET};
        inet_pton(AF_INET, from.c_str(), &address.sin_addr);
        bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        address.sin_port = htons(std::uint16_t(port));
        _isOpen = connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (_isOpen && _tls) {
            SSL_set_fd(_tls.get(), _socket);
            _isOpen = SSL_connect(_tls.get()) == 1;
        }
    }
    NarrowConnection(const NarrowConnection&) = delete;
    /// Reset, so that nothing it leaves unread keeps the server's side open.
    ~NarrowConnection() {
        const linger abort{.l_onoff = 1, .l_linger = 0};
        setsockopt(_socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        close(_socket);
    }

    bool Ask(const std::string& path) {
        const std::string request = fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", path);
        return _isOpen &&
               (_tls ? SSL_write(_tls.get(), request.data(), int(request.size())) == int(request.size())
                     : send(_socket, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size()));
    }

    /// All of the answer until it ends or fails, taken `bytes` at a time, each `every`.
    std::string ReadAll(std::chrono::milliseconds every, std::size_t bytes = 8 << 10) {
        std::string answer;
        for (std::string read(bytes, '\0');; std::this_thread::sleep_for(every)) {
            const long size =
                _tls ? SSL_read(_tls.get(), read.data(), int(read.size())) : recv(_socket, read.data(), read.size(), 0);
            if (size <= 0)
                return answer;
            answer.append(read.data(), std::size_t(size));
        }
    }

private:
    int _socket;
    std::unique_ptr<SSL, decltype(&SSL_free)> _tls;
    bool _isOpen = false;
};

/// The bytes of the body of an answer of 200, whole or not, or 0 for any other.
inline std::size_t BodyBytesOf(const std::string& answer) {
    const std::size_t headEnd = answer.find("\r\n\r\n");
    return answer.starts_with("HTTP/1.1 200") && headEnd != std::string::npos ? answer.size() - headEnd - 4 : 0;
}

/// The largest of the host's files.
constexpr const char* LargePicture = "/WinXEvent/Pictures/Starlight/foreground.png";

} // namespace Corvantis::Tessary
