#pragma once
// Plain HTTP GET for the game (the region lookup). A request runs on a worker thread and the
// game polls it once a frame from a timed sequence; nothing blocks the main thread.
//
// Every request has a time-out for the whole exchange and a cap on the response size; an
// answer that breaks either counts as a network error, so the caller never waits longer than
// the time-out or holds more than the cap.
#include <cstddef>
#include <memory>
#include <string>

namespace strike {

struct HttpGetOptions {
    float timeoutSeconds = 2;                  // connecting, waiting and reading, together; > 0
    std::size_t maxResponseBytes = 64 * 1024;  // body bytes at most
};

struct HttpResult {
    bool isNetworkError = false;  // no usable answer: bad address, refused, timed out, too large
    bool isHttpError = false;     // an answer whose status is not 2xx
    int status = 0;               // the answer's status; 0 without one
    std::string error;            // why, in one line, for either error; empty on success
    std::string text;             // the body of a successful answer

    bool ok() const { return !isNetworkError && !isHttpError; }
};

// One GET under way. It is done at the latest when the time-out has passed; destroying it
// never waits (a worker still under way finishes on its own and its answer is dropped).
class HttpRequest {
  public:
    virtual ~HttpRequest() = default;
    virtual bool isDone() const = 0;
    // The outcome; only meaningful once isDone().
    virtual HttpResult result() const = 0;
};

class HttpClient {
  public:
    virtual ~HttpClient() = default;

    // Starts a GET of an http or https address. Never null: a bad address gives a request
    // that is done at once with a network error.
    virtual std::unique_ptr<HttpRequest> Get(const std::string& url,
                                             const HttpGetOptions& options) = 0;

    // The installed client, or null while none is.
    static HttpClient* Current() { return installed_; }
    // `client` is not owned and must outlive its use; nullptr uninstalls.
    static void Use(HttpClient* client) { installed_ = client; }

  private:
    static inline HttpClient* installed_ = nullptr;
};

}  // namespace strike
