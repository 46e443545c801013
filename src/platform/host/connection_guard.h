// Keeps slow or crowding clients from holding the server's threads.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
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
};

/// Looks at the open connections to the port a few times a second and shuts those that break the limits. The youngest
/// of an address go first.
class ConnectionGuard {
public:
    ConnectionGuard(int port, ConnectionLimits limits);

    /// The connection's request has been read whole, and it may take its time over the answer. Any thread may call it.
    void Served(const std::string& address, int port);

private:
    using Clock = std::chrono::steady_clock;
    using Peer = std::pair<std::string, int>;

    struct Connection {
        int Descriptor;
        Peer From;
        Clock::time_point Since;
        /// From when the server has been waiting for the rest of its request.
        Clock::time_point AwaitedSince;
    };

    void Look();

    int _port;
    ConnectionLimits _limits;
    std::mutex _mutex;
    /// By the socket's inode, which unlike its descriptor is never taken over by a later connection.
    std::map<unsigned long, Connection> _connections;
    std::set<Peer> _served;
    /// What a connection has sent, looked at without taking it.
    std::vector<char> _peeked;
    std::jthread _watch;
};

} // namespace Corvantis::Tessary
