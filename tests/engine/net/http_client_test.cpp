// The real client against a server on loopback.
#include "engine/net/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

namespace Engine {
namespace {

using namespace std::chrono_literals;

// Runs the server on its own thread, while the client advances only when the test polls it.
class HttpClientTest : public testing::Test {
protected:
    HttpClientTest() {
        // The answer joins two headers and the body, so one response shows everything that
        // arrived.
        _server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("token") + request.get_header_value("extra") + request.body,
                                 "text/plain");
        });
        _server.Get("/a b",
                    [](const auto&, httplib::Response& response) { response.set_content("spaced", "text/plain"); });
        _server.Get("/moved", [](const auto&, httplib::Response& response) { response.set_redirect("/a%20b"); });
        _server.Get("/slow", [](const auto&, auto&) { std::this_thread::sleep_for(100ms); });
        _server.set_keep_alive_max_count(1);
        // The system picks a free port, which is known before the thread starts listening. The
        // wait below keeps a test from sending too early.
        Base = "http://127.0.0.1:" + std::to_string(_server.bind_to_any_port("127.0.0.1"));
        _thread = std::jthread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
            std::this_thread::yield();
    }
    // Stopping makes the listening call return. Without it, the thread's destructor would wait for
    // ever to join. The server is declared before the thread and so outlives it.
    ~HttpClientTest() override { _server.stop(); }

    HttpResponse Send(HttpRequest request) {
        const auto response = _client.Send(std::move(request));
        // Sending must not finish by itself, since results arrive only through Poll.
        EXPECT_TRUE(response.IsPending());
        while (response.IsPending())
            _client.Poll(10ms);
        return *response.TryGetResult();
    }

    std::string Base;

private:
    httplib::Server _server;
    std::jthread _thread;
    HttpClient _client;
};

TEST_F(HttpClientTest, CarriesHeadersAndBytesBothWays) {
    const std::string bytes("a\0b", 3);
    // Only "T" of the token comes back: nothing after the line break may arrive, neither in the
    // value nor as a header called "extra". The body keeps its zero byte.
    EXPECT_EQ(Send({Base + "/echo", "POST", {{"token", "T\r\nextra: injected"}}, bytes}).Body, "T" + bytes);
    EXPECT_EQ(Send({Base + "/a b"}).Body, "spaced");
    EXPECT_EQ(Send({Base + "/a%20b"}).Body, "spaced");
    EXPECT_EQ(Send({Base + "/moved"}).Body, "spaced");
}

TEST_F(HttpClientTest, TellsTheKindsOfFailureApart) {
    // The server did answer, with a 404, so this differs from the failures below, where no usable
    // answer comes.
    EXPECT_EQ(Send({Base + "/missing"}).Result(), HttpResult::ProtocolError);
    EXPECT_EQ(Send({.Url = Base + "/moved", .Headers = {{"token", "T"}}}).Status, 302) << "tokens follow no redirect";
    // The client gives up after 20 ms, while the handler sleeps for 100 ms.
    EXPECT_EQ(Send({.Url = Base + "/slow", .TimeoutSeconds = 0.02f}).Result(), HttpResult::ConnectionError);
    for (const char* url : {"file:///etc/hostname", "no url", "http://127.0.0.1:1/"})
        EXPECT_EQ(Send({url}).Result(), HttpResult::ConnectionError) << url;
}

} // namespace

} // namespace Engine
