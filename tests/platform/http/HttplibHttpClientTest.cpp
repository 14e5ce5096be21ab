// The real HTTP client against a server on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/HttplibHttpClient.h"
#include "tests/support/LoopbackHttpServer.h"

namespace strike {
namespace {

using Clock = std::chrono::steady_clock;

// Runs one GET to its end by polling every 5 ms, so the tests can read the result as if the call
// were blocking. The client is declared before the request and is therefore destroyed after it.
HttpResult Fetch(const std::string& url, HttpGetOptions options = {}) {
    HttplibHttpClient client;
    std::unique_ptr<HttpRequest> request = client.Get(url, options);
    // The deadline turns a request that never finishes into a failed expectation instead of a hung
    // test run. It lies far above the 0.3 s and 2 s limits that tests below pass in, so it does
    // not hide their timing.
    const auto giveUp = Clock::now() + std::chrono::seconds(20);
    while (!request->isDone() && Clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(request->isDone());
    return request->result();
}

TEST(HttplibHttpClient, ReturnsTheBodyOfASuccessfulAnswer) {
    testkit::LoopbackHttpServer server;
    server.Answer("/ip", R"({"code":"0","data":{"city":"上海市"}})");
    server.Start();
    // The route is registered as /ip without the query, which plays no part in matching the path.
    const HttpResult r = Fetch(server.Url("/ip?lang=zh"));
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.text, R"({"code":"0","data":{"city":"上海市"}})");
    EXPECT_TRUE(r.error.empty());
}

TEST(HttplibHttpClient, AStatusOutsideTwoHundredsIsAnHttpErrorWithoutText) {
    testkit::LoopbackHttpServer server;
    server.Answer("/gone", "not here", 404, "text/plain");
    server.Answer("/broken", "oops", 500, "text/plain");
    server.Start();
    // The third path has no route, so its status comes from the server library itself and not from
    // an Answer call.
    for (const char* path : {"/gone", "/broken", "/nothing-registered"}) {
        SCOPED_TRACE(path);
        const HttpResult r = Fetch(server.Url(path));
        EXPECT_TRUE(r.isHttpError);
        EXPECT_FALSE(r.isNetworkError);
        EXPECT_GE(r.status, 400);
        EXPECT_TRUE(r.text.empty());
        // The message must contain the status that arrived, for example "404" for /gone and "500"
        // for /broken.
        EXPECT_NE(r.error.find(std::to_string(r.status)), std::string::npos) << r.error;
    }
}

TEST(HttplibHttpClient, ARefusedConnectionIsANetworkError) {
    int port = 0;
    {
        // The inner scope ends this server before the fetch, while port outlives it. Nothing
        // should then be listening on that port.
        testkit::LoopbackHttpServer closed;  // a port that was free a moment ago
        closed.Start();
        port = std::stoi(closed.Url("").substr(17));
    }
    const HttpResult r = Fetch("http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_TRUE(r.isNetworkError);
    EXPECT_FALSE(r.error.empty());
}

TEST(HttplibHttpClient, GivesUpAtTheTimeOutWhenTheServerIsSlow) {
    testkit::LoopbackHttpServer server;
    // The handler sleeps for 1.5 s, five times the 0.3 s the client is given, so a slow test
    // machine does not blur the outcome.
    server.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("late", "text/plain");
    });
    server.Start();
    const HttpResult r = Fetch(server.Url("/slow"), HttpGetOptions{0.3f, 1024});
    EXPECT_TRUE(r.isNetworkError);  // not the late answer
    EXPECT_TRUE(r.text.empty());
}

TEST(HttplibHttpClient, TheTimeOutCoversTheWholeExchangeNotEachRead) {
    testkit::LoopbackHttpServer server;
    // A byte every 50 ms: no single read waits long, the whole answer takes a second.
    server.server.Get("/drip", [](const httplib::Request&, httplib::Response& res) {
        // Twenty bytes at 50 ms each take about 1 s. A limit applied to each read would see gaps
        // of 50 ms and never fire, while a limit of 0.3 s on the whole exchange ends it after
        // about six bytes.
        res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
            // is_writable ends the loop early once the client has gone away, so the handler does
            // not go on dripping into a closed connection.
            for (int i = 0; i < 20 && sink.is_writable(); ++i) {
                sink.write("x", 1);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            sink.done();
            return true;
        });
    });
    server.Start();
    const HttpResult r = Fetch(server.Url("/drip"), HttpGetOptions{0.3f, 1024});
    EXPECT_TRUE(r.isNetworkError);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
    EXPECT_TRUE(r.text.empty());
}

TEST(HttplibHttpClient, AnAnswerLargerThanTheCapIsRefused) {
    testkit::LoopbackHttpServer server;
    server.Answer("/big", std::string(5000, 'x'), 200, "text/plain");
    // Streamed without a length: the cap must hold while reading too.
    server.server.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
            const std::string chunk(1000, 'y');
            // Five chunks of 1000 bytes pass the cap of 1024 within the second one. No total is
            // announced beforehand, so the client has to count what it has received.
            for (int i = 0; i < 5; ++i) sink.write(chunk.data(), chunk.size());
            sink.done();
            return true;
        });
    });
    // Exactly as long as the cap, which must still be accepted: 1024 passes, and the limit is
    // inclusive.
    server.Answer("/fits", std::string(1024, 'z'), 200, "text/plain");
    server.Start();
    for (const char* path : {"/big", "/stream"}) {
        SCOPED_TRACE(path);
        const HttpResult r = Fetch(server.Url(path), HttpGetOptions{2, 1024});
        EXPECT_TRUE(r.isNetworkError);
        EXPECT_TRUE(r.text.empty());
        // The error names the cap that was exceeded, which also tells this failure from a
        // time-out.
        EXPECT_NE(r.error.find("1024"), std::string::npos) << r.error;
    }
    EXPECT_EQ(Fetch(server.Url("/fits"), HttpGetOptions{2, 1024}).text.size(), 1024u);
}

TEST(HttplibHttpClient, RefusesAddressesItCannotFetchWithoutStartingARequest) {
    // Pairs an address with a fragment its error message must contain, so that each is refused for
    // the expected reason.
    struct Case {
        const char* url;
        const char* why;
    };
    for (const Case& c :
         {Case{"", "only http and https"}, Case{"ftp://127.0.0.1/x", "only http"},
          Case{"http://", "no host"}, Case{"http:///path", "no host"},
          Case{"http://127.0.0.1/a b", "space"}, Case{"http://127.0.0.1/\n", "control"}}) {
        SCOPED_TRACE(c.url);
        HttplibHttpClient client;
        // Fetch is not used here because its polling would hide a request that finishes late. The
        // result has to be there as soon as Get returns.
        std::unique_ptr<HttpRequest> request = client.Get(c.url, {});
        ASSERT_TRUE(request->isDone());  // at once
        const HttpResult r = request->result();
        EXPECT_TRUE(r.isNetworkError);
        EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
    }
}

}  // namespace
}  // namespace strike
