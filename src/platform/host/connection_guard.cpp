// The server's library bounds each read but not a whole request, so a client that sends a byte now and then would hold
// a thread for ever. Its sockets are out of reach, so they are found among the process's own descriptors.
#include "platform/host/connection_guard.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace Corvantis::Tessary {
namespace {

constexpr std::chrono::milliseconds LookEvery{100};

struct Endpoint {
    std::string Address;
    int Port = -1;
};

std::optional<Endpoint> EndpointOf(const sockaddr_storage& socket) {
    char text[INET6_ADDRSTRLEN] = {};
    if (socket.ss_family == AF_INET) {
        const auto& address = reinterpret_cast<const sockaddr_in&>(socket);
        inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
        return Endpoint{text, ntohs(address.sin_port)};
    }
    if (socket.ss_family == AF_INET6) {
        const auto& address = reinterpret_cast<const sockaddr_in6&>(socket);
        inet_ntop(AF_INET6, &address.sin6_addr, text, sizeof text);
        return Endpoint{text, ntohs(address.sin6_port)};
    }
    return std::nullopt;
}

/// The far end of a connection accepted on `port`.
std::optional<Endpoint> PeerOf(int descriptor, int port) {
    sockaddr_storage local{}, peer{};
    socklen_t localSize = sizeof local, peerSize = sizeof peer;
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
        getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0)
        return std::nullopt;
    const std::optional<Endpoint> here = EndpointOf(local);
    return here && here->Port == port ? EndpointOf(peer) : std::nullopt;
}

/// Room for the largest request that the server takes, or a whole record of TLS.
constexpr std::size_t PeekBytes = 24 << 10;
constexpr char TlsHandshake = 0x16;
constexpr std::size_t TlsHeaderBytes = 5;

std::size_t ContentLength(std::string_view head) {
    std::string lower(head);
    std::ranges::transform(lower, lower.begin(), [](unsigned char each) { return char(std::tolower(each)); });
    const std::size_t header = lower.find("\r\ncontent-length:");
    return header == std::string::npos ? 0 : std::strtoull(lower.c_str() + header + 17, nullptr, 10);
}

/// Whether the client has sent, and nobody has read yet, all that the server needs before it answers or, over TLS,
/// before it can go on with the handshake. Such a client waits for the server, however long it has been connected.
bool HasSentWhole(int descriptor, std::vector<char>& buffer) {
    buffer.resize(PeekBytes);
    const ssize_t size = recv(descriptor, buffer.data(), buffer.size(), MSG_PEEK | MSG_DONTWAIT);
    if (size <= 0)
        return false;
    const std::string_view sent(buffer.data(), std::size_t(size));
    if (sent.front() == TlsHandshake)
        return sent.size() >= TlsHeaderBytes &&
               sent.size() >= TlsHeaderBytes + (std::size_t(std::uint8_t(sent[3])) << 8 | std::uint8_t(sent[4]));
    const std::size_t headEnd = sent.find("\r\n\r\n");
    return headEnd != std::string::npos && sent.size() - headEnd - 4 >= ContentLength(sent.substr(0, headEnd));
}

std::optional<unsigned long> SocketInode(int descriptor) {
    struct stat status{};
    if (fstat(descriptor, &status) != 0 || !S_ISSOCK(status.st_mode))
        return std::nullopt;
    return status.st_ino;
}

} // namespace

ConnectionGuard::ConnectionGuard(int port, ConnectionLimits limits) : _port(port), _limits(limits) {
    _watch = std::jthread([this](std::stop_token stop) {
        std::mutex sleeping;
        std::condition_variable_any wake;
        std::unique_lock lock(sleeping);
        while (!wake.wait_for(lock, stop, LookEvery, [&] { return stop.stop_requested(); }))
            Look();
    });
}

void ConnectionGuard::Served(const std::string& address, int port) {
    const std::scoped_lock lock(_mutex);
    _served.insert({address, port});
}

void ConnectionGuard::Look() {
    const Clock::time_point now = Clock::now();
    const std::scoped_lock lock(_mutex);
    std::map<unsigned long, Connection> open;
    std::error_code unreadable;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", unreadable)) {
        const int descriptor = std::atoi(entry.path().filename().c_str());
        const std::optional<unsigned long> inode = SocketInode(descriptor);
        const std::optional<Endpoint> peer = inode ? PeerOf(descriptor, _port) : std::nullopt;
        if (!peer)
            continue;
        const auto known = _connections.find(*inode);
        Connection& connection =
            open.emplace(*inode, known != _connections.end()
                                     ? known->second
                                     : Connection{descriptor, {peer->Address, peer->Port}, now, now})
                .first->second;
        // One that has sent all it must waits for a thread and is not slow, so that it is not shut with the slow
        // clients ahead of it: its time runs from when it was last seen so.
        if (!_served.contains(connection.From) && HasSentWhole(descriptor, _peeked))
            connection.AwaitedSince = now;
    }
    _connections = std::move(open);
    std::erase_if(_served, [&](const Peer& peer) {
        return std::ranges::none_of(_connections, [&](const auto& each) { return each.second.From == peer; });
    });

    std::map<std::string, std::vector<std::pair<unsigned long, const Connection*>>> byAddress;
    std::size_t unserved = 0;
    for (const auto& [inode, connection] : _connections) {
        byAddress[connection.From.first].emplace_back(inode, &connection);
        unserved += _served.contains(connection.From) ? 0 : 1;
    }
    // Many slow clients, from more addresses than the limit of each can keep apart, would soon hold every thread.
    const bool isCrowded = unserved > std::size_t(_limits.Threads) / 2;
    const std::chrono::milliseconds requestTime = isCrowded ? _limits.CrowdedRequestTime : _limits.RequestTime;
    for (auto& [address, connections] : byAddress) {
        std::ranges::sort(connections, {}, [](const auto& each) { return each.second->Since; });
        for (std::size_t index = 0; index < connections.size(); ++index) {
            const auto& [inode, connection] = connections[index];
            const bool isSlow = now - connection->AwaitedSince > requestTime && !_served.contains(connection->From);
            // The descriptor may have been closed and given to another connection since it was seen.
            if ((isSlow || index >= std::size_t(_limits.PerAddress)) && SocketInode(connection->Descriptor) == inode)
                shutdown(connection->Descriptor, SHUT_RDWR);
        }
    }
}

} // namespace Corvantis::Tessary
