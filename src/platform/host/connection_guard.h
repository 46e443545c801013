// Keeps slow, crowding or endless clients from holding the server's threads and memory.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Corvantis::Tessary {

struct ConnectionLimits {
    /// From a connection's start until its request has been read whole: headers, body and, over HTTPS, the handshake.
    /// A client that has sent all that the server must read next is waiting for the server, and its time starts anew.
    std::chrono::milliseconds RequestTime{5000};
    int PerAddress = 8;
    /// The server's threads, each of which a connection holds until it has been answered: enough for the slow clients
    /// of some addresses at their limit besides everyone else.
    int Threads = 128;
    /// While more than half of the threads wait for requests that have not come whole, the time that each may take.
    std::chrono::milliseconds CrowdedRequestTime{1000};
    /// What a request's head may hold, from its first line to the empty one that ends it.
    std::size_t HeadBytes = 16 << 10;
    int HeadLines = 100;
};

/// Looks at the open connections to the port a few times a second and shuts those that break the limits. The youngest
/// of an address go first. Each connection is watched from its start for what it sends: one that has sent more than a
/// request may hold before it is served is refused at once.
class ConnectionGuard {
public:
    /// `bodyBytes` is the largest body that the server reads.
    ConnectionGuard(int port, ConnectionLimits limits, std::size_t bodyBytes, bool isTls);
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard&) = delete;

    /// The server has taken a new connection. Any thread may call it.
    void Accepted();
    /// The connection's request has been read whole, and it may take its time over the answer. Only the thread that
    /// serves the connection may call it, while it is open.
    void Served(const std::string& address, int port, const std::string& localAddress);

private:
    using Clock = std::chrono::steady_clock;
    using Peer = std::pair<std::string, int>;

    struct Connection {
        int Descriptor;
        Peer From;
        std::string To;
        Clock::time_point Since;
        /// From when the server has been waiting for the rest of its request.
        Clock::time_point AwaitedSince;
        bool IsRefused = false;
    };

    void Watch(const std::stop_token& stop);
    void Look(Clock::time_point now);
    /// The connection of a descriptor, when it is one to the port.
    std::optional<Connection> Opened(int descriptor, Clock::time_point now) const;
    /// Takes in the connections that have opened since the last look.
    void Find(Clock::time_point now);
    /// From its descriptor, the connection that has sent something.
    void Heard(int descriptor, Clock::time_point now);
    /// Watches what a connection sends from now on.
    void Track(unsigned long inode, Connection& connection);
    void RefuseIfEndless(unsigned long inode, Connection& connection);

    int _port;
    ConnectionLimits _limits;
    /// All that a connection may send before it is served, as it comes over the wire.
    std::size_t _mostBytes;
    bool _isTls;
    int _events;
    int _wake;
    std::mutex _mutex;
    /// By the socket's inode, which unlike its descriptor or its peer's address and port is never taken over by a
    /// later connection.
    std::map<unsigned long, Connection> _connections;
    std::set<unsigned long> _served;
    /// What a connection has sent, looked at without taking it.
    std::vector<char> _peeked;
    std::jthread _watch;
};

} // namespace Corvantis::Tessary
