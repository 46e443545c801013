// The server's library bounds each read but not a whole request, so a client that sends a byte now and then would hold
// a thread for ever, and one that sends header lines without end would fill the memory. Its sockets are out of reach,
// so they are found among the process's own descriptors.
#include "platform/host/connection_guard.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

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

/// Both ends of a connection accepted on `port`.
std::optional<ConnectionEnds> EndsOf(int descriptor, int port) {
    sockaddr_storage local{}, peer{};
    socklen_t localSize = sizeof local, peerSize = sizeof peer;
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
        getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0)
        return std::nullopt;
    std::optional<Endpoint> here = EndpointOf(local), far = EndpointOf(peer);
    if (!here || here->Port != port || !far)
        return std::nullopt;
    return ConnectionEnds{std::move(far->Address), far->Port, std::move(here->Address), here->Port};
}

/// Room for the largest request that the server takes, or a whole record of TLS.
constexpr std::size_t PeekBytes = 24 << 10;
constexpr char TlsHandshake = 0x16;
constexpr std::size_t TlsHeaderBytes = 5;
/// Besides the request that they carry, a client's handshake and the framing of its records.
constexpr std::size_t TlsBytes = 16 << 10;
constexpr std::string_view HeadTooLarge =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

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

/// All that the client has sent, whether the server has read it yet or not.
std::uint64_t BytesSent(int descriptor) {
    tcp_info info{};
    socklen_t size = sizeof info;
    return getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &size) == 0 ? info.tcpi_bytes_received : 0;
}

struct Answering {
    /// All that the client has taken of what the server sent.
    std::uint64_t Taken = 0;
    /// What the server has sent and the client is yet to take.
    int Waiting = 0;
};

Answering AnsweringOf(int descriptor) {
    tcp_info info{};
    socklen_t size = sizeof info;
    Answering answering;
    if (getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &size) == 0)
        answering.Taken = info.tcpi_bytes_acked;
    if (ioctl(descriptor, SIOCOUTQ, &answering.Waiting) != 0)
        answering.Waiting = 0;
    return answering;
}

std::optional<unsigned long> SocketInode(int descriptor) {
    struct stat status{};
    if (fstat(descriptor, &status) != 0 || !S_ISSOCK(status.st_mode))
        return std::nullopt;
    return status.st_ino;
}

/// Calls `each` with the descriptor and inode of each of the process's sockets.
template <typename Each>
void ForEachSocket(const Each& each) {
    const std::unique_ptr<DIR, decltype(&closedir)> descriptors(opendir("/proc/self/fd"), closedir);
    if (!descriptors)
        return;
    const int listing = dirfd(descriptors.get());
    while (const dirent* entry = readdir(descriptors.get())) {
        const int descriptor = std::atoi(entry->d_name);
        if (descriptor == listing || entry->d_name[0] == '.')
            continue;
        if (const std::optional<unsigned long> inode = SocketInode(descriptor))
            each(descriptor, *inode);
    }
}

} // namespace

ConnectionGuard::ConnectionGuard(int port, ConnectionLimits limits, std::size_t bodyBytes, bool isTls)
    : _port(port), _limits(limits), _mostBytes(limits.HeadBytes + bodyBytes + (isTls ? TlsBytes : 0)), _isTls(isTls),
      _events(epoll_create1(EPOLL_CLOEXEC)), _accepted(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    epoll_event accepted{.events = EPOLLIN, .data = {.fd = _accepted}};
    if (_events < 0 || _accepted < 0 || epoll_ctl(_events, EPOLL_CTL_ADD, _accepted, &accepted) != 0) {
        const std::system_error error(errno, std::system_category(), "Cannot watch the connections");
        close(_events);
        close(_accepted);
        throw error;
    }
    _watch = std::jthread([this](std::stop_token stop) { Watch(stop); });
}

ConnectionGuard::~ConnectionGuard() {
    _watch.request_stop();
    _watch.join();
    close(_events);
    close(_accepted);
}

void ConnectionGuard::Accepted() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(_accepted, &one, sizeof one);
}

void ConnectionGuard::Served(const ConnectionEnds& ends) {
    const std::scoped_lock lock(_servedInUse);
    _served.insert_or_assign(ends, Clock::now());
}

void ConnectionGuard::Answered(const ConnectionEnds& ends) {
    const std::scoped_lock lock(_servedInUse);
    _served.erase(ends);
}

bool ConnectionGuard::IsServed(const ConnectionEnds& ends) {
    const std::scoped_lock lock(_servedInUse);
    return _served.contains(ends);
}

void ConnectionGuard::Watch(const std::stop_token& stop) {
    const std::stop_callback wake(stop, [this] { Accepted(); });
    std::array<epoll_event, 64> events{};
    Clock::time_point nextLook = Clock::now();
    while (!stop.stop_requested()) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextLook - Clock::now());
        const int count = epoll_wait(_events, events.data(), int(events.size()), int(std::max(wait.count(), 0L)));
        const Clock::time_point now = Clock::now();
        const std::span heard(events.data(), std::size_t(std::max(count, 0)));
        if (std::ranges::any_of(heard, [&](const epoll_event& each) { return each.data.fd == _accepted; })) {
            std::uint64_t accepted = 0;
            [[maybe_unused]] const ssize_t read = ::read(_accepted, &accepted, sizeof accepted);
            Find(now);
        }
        for (const epoll_event& each : heard)
            if (each.data.fd != _accepted)
                Heard(each.data.fd);
        if (now >= nextLook) {
            Look(now);
            nextLook = now + LookEvery;
        }
    }
}

void ConnectionGuard::Find(Clock::time_point now) {
    ForEachSocket([&](int descriptor, unsigned long inode) {
        if (_connections.contains(inode))
            return;
        std::optional<ConnectionEnds> ends = EndsOf(descriptor, _port);
        if (!ends)
            return;
        Connection& found =
            _connections.emplace(inode, Connection{descriptor, *std::move(ends), now, now}).first->second;
        // Woken by each arrival, so that it is refused before the server has read much more than it may.
        epoll_event heard{.events = EPOLLIN | EPOLLRDHUP | EPOLLET, .data = {.fd = descriptor}};
        if (epoll_ctl(_events, EPOLL_CTL_ADD, descriptor, &heard) != 0 && errno == EEXIST)
            epoll_ctl(_events, EPOLL_CTL_MOD, descriptor, &heard);
        RefuseIfEndless(found);
    });
}

void ConnectionGuard::Heard(int descriptor) {
    const std::optional<unsigned long> inode = SocketInode(descriptor);
    const auto known = inode ? _connections.find(*inode) : _connections.end();
    // One that has closed, or whose descriptor another has taken, is let go at the next look.
    if (known == _connections.end())
        return;
    if (IsServed(known->second.Ends))
        epoll_ctl(_events, EPOLL_CTL_DEL, descriptor, nullptr);
    else
        RefuseIfEndless(known->second);
}

// The server's thread writes the answer for as long as its client takes it, so a client that never reads would hold
// the thread as surely as one that never ends its request.
void ConnectionGuard::Track(Connection& connection, Clock::time_point now) {
    const Answering answering = AnsweringOf(connection.Descriptor);
    connection.IsAnswerWaiting = answering.Waiting > 0;
    if (!connection.WasServed || !connection.IsAnswerWaiting ||
        answering.Taken >= connection.Taken + _limits.AnswerBytes) {
        connection.Taken = answering.Taken;
        connection.TakingSince = now;
    }
    connection.WasServed = true;
}

void ConnectionGuard::RefuseIfEndless(Connection& connection) {
    if (connection.IsRefused || BytesSent(connection.Descriptor) <= _mostBytes)
        return;
    // Over TLS only the server's library may answer.
    if (!_isTls)
        send(connection.Descriptor, HeadTooLarge.data(), HeadTooLarge.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    shutdown(connection.Descriptor, SHUT_RDWR);
    connection.IsRefused = true;
}

void ConnectionGuard::Look(Clock::time_point now) {
    // Those that it finds now opened since the last look, and their server was yet to tell of them.
    Find(now);
    std::set<ConnectionEnds> seenServed;
    for (auto each = _connections.begin(); each != _connections.end();) {
        auto& [inode, connection] = *each;
        if (SocketInode(connection.Descriptor) != inode) {
            each = _connections.erase(each);
            continue;
        }
        if (IsServed(connection.Ends)) {
            seenServed.insert(connection.Ends);
            Track(connection, now);
        }
        // One that has sent all it must waits for a thread and is not slow, so that it is not shut with the slow
        // clients ahead of it: its time runs from when it was last seen so.
        else if (HasSentWhole(connection.Descriptor, _peeked))
            connection.AwaitedSince = now;
        else
            RefuseIfEndless(connection);
        ++each;
    }
    {
        // A mark outlives its connection only if its answer never went; one made since the look began may be of a
        // connection that it did not see.
        const std::scoped_lock lock(_servedInUse);
        std::erase_if(_served, [&](const auto& each) { return each.second < now && !seenServed.contains(each.first); });
    }

    std::map<std::string, std::vector<std::pair<unsigned long, const Connection*>>> byAddress;
    // Those that hold a thread for their client's sake.
    std::size_t held = 0;
    for (const auto& [inode, connection] : _connections) {
        byAddress[connection.Ends.From].emplace_back(inode, &connection);
        held += IsServed(connection.Ends) ? connection.IsAnswerWaiting : 1;
    }
    // Many slow clients, from more addresses than the limit of each can keep apart, would soon hold every thread.
    const bool isCrowded = held > std::size_t(_limits.Threads) / 2;
    const std::chrono::milliseconds requestTime = isCrowded ? _limits.CrowdedRequestTime : _limits.RequestTime;
    for (auto& [address, connections] : byAddress) {
        std::ranges::sort(connections, {}, [](const auto& each) { return each.second->Since; });
        for (std::size_t index = 0; index < connections.size(); ++index) {
            const auto& [inode, connection] = connections[index];
            // One marked since it was tracked is let be until the next look.
            const bool isSlow = IsServed(connection->Ends)
                                    ? connection->WasServed && now - connection->TakingSince > requestTime
                                    : now - connection->AwaitedSince > requestTime;
            // The descriptor may have been closed and given to another connection since it was seen.
            if ((isSlow || index >= std::size_t(_limits.PerAddress)) && SocketInode(connection->Descriptor) == inode)
                shutdown(connection->Descriptor, SHUT_RDWR);
        }
    }
}

} // namespace Corvantis::Tessary
