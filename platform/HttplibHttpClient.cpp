/*
 * Runs each GET on a detached thread and lets the caller poll for the outcome. The request's
 * constructor checks the address and the time-out, and a failure there is recorded at once without
 * starting a thread. Otherwise the worker and the request share one Outcome, and whichever
 * finishes it first decides the result: the worker with its answer, or a poll past the deadline.
 * Since it is the poll that ends a late request, a caller has to keep calling isDone() and read
 * result() only after it returns true.
 */
#include "platform/HttplibHttpClient.h"

#include <httplib.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>
#include <thread>

namespace strike {
namespace {

using Clock = std::chrono::steady_clock;

struct SplitUrl {
    std::string origin;  // scheme://host[:port]
    std::string path;    // from the first '/' on, "/" when there is none
};

// Accepts http and https addresses without spaces or control characters.
std::optional<SplitUrl> Split(const std::string& url, std::string& why) {
    for (char c : url) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as a control
        // character; as unsigned it is 195 and passes.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) {
            why = "the address contains a space or a control character";
            return std::nullopt;
        }
    }
    std::size_t hostStart = 0;
    if (url.rfind("http://", 0) == 0)
        hostStart = 7;
    else if (url.rfind("https://", 0) == 0)
        hostStart = 8;
    else {
        why = "only http and https addresses are fetched";
        return std::nullopt;
    }
    // Starting at hostStart skips the two slashes of the scheme. With no later slash, find gives
    // npos and substr(0, npos) takes the whole address as the origin.
    const std::size_t slash = url.find('/', hostStart);
    SplitUrl split{url.substr(0, slash), slash == std::string::npos ? "/" : url.substr(slash)};
    // An origin no longer than its scheme prefix, 7 or 8 characters, has nothing where the host
    // should be.
    if (split.origin.size() == hostStart) {
        why = "the address has no host";
        return std::nullopt;
    }
    return split;
}

HttpResult Failure(std::string why) {
    HttpResult r;
    r.isNetworkError = true;
    r.error = std::move(why);
    return r;
}

// Blocks the worker thread. httplib applies the limit to connecting, reading and writing
// separately, so the deadline is checked as well while the body arrives, and isDone() bounds what
// the caller sees.
HttpResult Fetch(const SplitUrl& url, const HttpGetOptions& options, Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(limit);
    std::string body;
    // Set by the callbacks before they return false, since httplib then reports only that the
    // request was cancelled. While it is empty, a failure came from httplib itself.
    std::string abortReason;
    auto tooLarge = [&] {
        abortReason =
            "the answer is larger than " + std::to_string(options.maxResponseBytes) + " bytes";
        return false;
    };
    try {
        httplib::Client client(url.origin);
        client.set_connection_timeout(micros);
        client.set_read_timeout(micros);
        client.set_write_timeout(micros);
        httplib::Result res = client.Get(
            url.path,
            [&](const httplib::Response& response) {
                const std::string length = response.get_header_value("Content-Length");
                std::size_t announced = 0;
                // A missing or non-numeric length is let through to the running count below. A
                // number too big for size_t is over any cap. With the default cap, 65536 is
                // accepted and 65537 is refused before the body is read.
                const std::from_chars_result parsed =
                    std::from_chars(length.data(), length.data() + length.size(), announced);
                if (parsed.ec == std::errc::result_out_of_range ||
                    (parsed.ec == std::errc() && announced > options.maxResponseBytes))
                    return tooLarge();
                return true;
            },
            [&](const char* data, std::size_t length) {
                if (Clock::now() > deadline) {
                    abortReason = "timed out while reading the answer";
                    return false;
                }
                // Covers answers that announce no length. Testing before the append keeps body
                // within the cap.
                if (body.size() + length > options.maxResponseBytes) return tooLarge();
                body.append(data, length);
                return true;
            });
        if (!res)
            return Failure(abortReason.empty()
                               ? "request failed: " + httplib::to_string(res.error())
                               : abortReason);
        HttpResult r;
        r.status = res->status;
        // Redirects end here too, as 3xx is outside the range. The body of such an answer is
        // dropped and text stays empty.
        if (res->status < 200 || res->status > 299) {
            r.isHttpError = true;
            r.error = "HTTP status " + std::to_string(res->status);
            return r;
        }
        r.text = std::move(body);
        return r;
    } catch (const std::exception& e) {
        // An exception leaving a thread's function would terminate the program, so it becomes a
        // result instead.
        return Failure(std::string("request failed: ") + e.what());
    }
}

// The outcome, shared with the worker. The first to finish wins: the worker with its
// answer, or the caller's poll once the time-out has passed.
struct Outcome {
    std::mutex mutex;
    bool done = false;
    HttpResult result;

    void Finish(HttpResult r) {
        std::lock_guard lock(mutex);
        // A late finish is dropped, so a result does not change once a caller has seen it as done.
        if (done) return;
        result = std::move(r);
        done = true;
    }
};

// The worker runs detached and keeps the outcome alive by itself, so a request dropped while
// under way never holds up the game.
class HttplibRequest final : public HttpRequest {
  public:
    HttplibRequest(const std::string& url, const HttpGetOptions& options)
        : outcome_(std::make_shared<Outcome>()) {
        std::string why;
        std::optional<SplitUrl> split = Split(url, why);
        if (!split) {
            outcome_->Finish(Failure(why));
            return;
        }
        // Written as a negated comparison so that NaN is refused too. Infinity passes that test
        // but cannot be converted to clock ticks.
        if (!(options.timeoutSeconds > 0) || !std::isfinite(options.timeoutSeconds)) {
            outcome_->Finish(Failure("the time-out must be a positive number of seconds"));
            return;
        }
        limit_ = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<float>(options.timeoutSeconds));
        deadline_ = Clock::now() + limit_;
        // Captures copies and not `this`, because the request may be destroyed while the thread
        // still runs.
        std::thread([outcome = outcome_, split = *split, options, limit = limit_] {
            outcome->Finish(Fetch(split, options, limit));
        }).detach();
    }

    bool isDone() const override {
        // Finish() locks the same non-recursive mutex, so it has to run before the lock below is
        // taken. If the worker was first, its answer stays.
        if (Clock::now() > deadline_)
            outcome_->Finish(
                Failure("timed out after " +
                        std::to_string(
                            std::chrono::duration_cast<std::chrono::milliseconds>(limit_).count()) +
                        " ms"));
        std::lock_guard lock(outcome_->mutex);
        return outcome_->done;
    }
    // Before isDone() this copies a default HttpResult, whose ok() is true, so it says nothing
    // yet.
    HttpResult result() const override {
        std::lock_guard lock(outcome_->mutex);
        return outcome_->result;
    }

  private:
    std::shared_ptr<Outcome> outcome_;
    Clock::duration limit_{};
    // Keeps this value when the constructor refuses the request, so isDone() makes no time-out
    // failure for it.
    Clock::time_point deadline_ = Clock::time_point::max();
};

}  // namespace

std::unique_ptr<HttpRequest> HttplibHttpClient::Get(const std::string& url,
                                                    const HttpGetOptions& options) {
    return std::make_unique<HttplibRequest>(url, options);
}

}  // namespace strike
