// Keeps slow, crowding or endless clients from holding the server's threads and memory.
#pragma once

#include <chrono>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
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
    /// While more than half of the threads wait for requests that have not come whole, or for clients to take their
    /// answers, the time that each may take.
    std::chrono::milliseconds CrowdedRequestTime{1000};
    /// While its answer waits for the client, what the client must take of it within each of those times, or its
    /// connection is slow too: at least 3.2 KiB a second, and 16 KiB while crowded.
    std::size_t AnswerBytes = 16 << 10;
    /// What a request's head may hold, from its first line to the empty one that ends it.
    std::size_t HeadBytes = 16 << 10;
    int HeadLines = 100;
};

/// Both ends of a connection, which no other open connection has.
struct ConnectionEnds {
    std::string From;
    int FromPort = -1;
    std::string To;
    int ToPort = -1;

    auto operator<=>(const ConnectionEnds&) const = default;
};

/// Looks at the open connections to the port a few times a second and shuts those that break the limits. The youngest
/// of an address go first, and one that has sent more than a request may hold before it is served is refused.
class ConnectionGuard {
public:
    /// `bodyBytes` is the largest body that the server reads.
    ConnectionGuard(int port, ConnectionLimits limits, std::size_t bodyBytes, bool isTls);
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard&) = delete;

    /// The server has taken a new connection, which is then watched from its first byte. Any thread may call it.
    void Accepted();
    /// The connection's request has been read whole, and it may take its time over the answer. Any thread may call it.
    void Served(const ConnectionEnds& ends);
    /// Its answer has gone. Until it closes, the connection has nothing more to do.
    void Answered(const ConnectionEnds& ends);

private:
    using Clock = std::chrono::steady_clock;

    struct Connection {
        int Descriptor;
        ConnectionEnds Ends;
        Clock::time_point Since;
        /// From when the server has been waiting for the rest of its request.
        Clock::time_point AwaitedSince;
        bool IsRefused = false;
        /// Once it is served: all that its client has taken, as of when it last took enough or left nothing waiting.
        bool WasServed = false;
        std::uint64_t Taken = 0;
        Clock::time_point TakingSince;
        /// Part of its answer waits for its client to take it.
        bool IsAnswerWaiting = false;
    };

    void Watch(const std::stop_token& stop);
    /// Takes in the connections that have opened since it last looked, and watches what each sends from now on.
    void Find(Clock::time_point now);
    /// A connection of `descriptor` has sent something, or closed.
    void Heard(int descriptor);
    void Look(Clock::time_point now);
    bool IsServed(const ConnectionEnds& ends);
    /// Sees how much of its answer the client of a served connection has taken.
    void Track(Connection& connection, Clock::time_point now);
    void RefuseIfEndless(Connection& connection);

    int _port;
    ConnectionLimits _limits;
    /// All that a connection may send before it is served, as it comes over the wire.
    std::size_t _mostBytes;
    bool _isTls;
    /// Wakes the watch for what the connections send, and for each new one.
    int _events;
    int _accepted;
    /// By the socket's inode, which unlike its descriptor is never taken over by a later connection. Only the watch
    /// touches them.
    std::map<unsigned long, Connection> _connections;
    /// What a connection has sent, looked at without taking it.
    std::vector<char> _peeked;
    /// Apart from the connections, so that a served request never waits for a look.
    std::mutex _servedInUse;
    /// The connections being served, with when each was marked. A connection's ends are taken again only once it has
    /// closed, and it is answered before it closes.
    std::map<ConnectionEnds, Clock::time_point> _served;
    std::jthread _watch;
};

} // namespace Corvantis::Tessary
