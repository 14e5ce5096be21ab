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

struct SplitUrl {
    std::string origin;  // scheme://host[:port]
    std::string path;    // from the first '/' on, "/" when there is none
};

// Accepts http and https addresses without spaces or control characters.
std::optional<SplitUrl> Split(const std::string& url, std::string& why) {
    for (char c : url) {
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
    const std::size_t slash = url.find('/', hostStart);
    SplitUrl split{url.substr(0, slash), slash == std::string::npos ? "/" : url.substr(slash)};
    if (split.origin.size() == hostStart) {
        why = "the address has no host";
        return std::nullopt;
    }
    return split;
}

class HttplibRequest final : public HttpRequest {
  public:
    HttplibRequest(const std::string& url, const HttpGetOptions& options) {
        std::string why;
        std::optional<SplitUrl> split = Split(url, why);
        if (!split || !(options.timeoutSeconds > 0) || !std::isfinite(options.timeoutSeconds)) {
            Finish(Failure(split ? "the time-out must be a positive number of seconds" : why));
            return;
        }
        worker_ = std::thread([this, split = *split, options] { Finish(Fetch(split, options)); });
    }
    ~HttplibRequest() override {
        if (worker_.joinable()) worker_.join();
    }

    bool isDone() const override { return done_.load(std::memory_order_acquire); }
    HttpResult result() const override {
        std::lock_guard lock(mutex_);
        return result_;
    }

  private:
    static HttpResult Failure(std::string why) {
        HttpResult r;
        r.isNetworkError = true;
        r.error = std::move(why);
        return r;
    }

    static HttpResult Fetch(const SplitUrl& url, const HttpGetOptions& options) {
        using Clock = std::chrono::steady_clock;
        const auto limit = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<float>(options.timeoutSeconds));
        const auto deadline = Clock::now() + limit;
        std::string body;
        std::string abortReason;
        try {
            httplib::Client client(url.origin);
            client.set_connection_timeout(
                std::chrono::duration_cast<std::chrono::microseconds>(limit));
            client.set_read_timeout(std::chrono::duration_cast<std::chrono::microseconds>(limit));
            client.set_write_timeout(std::chrono::duration_cast<std::chrono::microseconds>(limit));
            httplib::Result res = client.Get(
                url.path,
                [&](const httplib::Response& response) {
                    const std::string length = response.get_header_value("Content-Length");
                    std::size_t announced = 0;
                    const auto [end, ec] =
                        std::from_chars(length.data(), length.data() + length.size(), announced);
                    const bool tooLarge =
                        ec == std::errc::result_out_of_range ||
                        (ec == std::errc() && announced > options.maxResponseBytes);
                    if (tooLarge) {
                        abortReason = "the answer is larger than " +
                                      std::to_string(options.maxResponseBytes) + " bytes";
                        return false;
                    }
                    return true;
                },
                [&](const char* data, std::size_t length) {
                    if (Clock::now() > deadline) {
                        abortReason = "timed out while reading the answer";
                        return false;
                    }
                    if (body.size() + length > options.maxResponseBytes) {
                        abortReason = "the answer is larger than " +
                                      std::to_string(options.maxResponseBytes) + " bytes";
                        return false;
                    }
                    body.append(data, length);
                    return true;
                });
            if (!res)
                return Failure(abortReason.empty()
                                   ? "request failed: " + httplib::to_string(res.error())
                                   : abortReason);
            HttpResult r;
            r.status = res->status;
            if (res->status < 200 || res->status > 299) {
                r.isHttpError = true;
                r.error = "HTTP status " + std::to_string(res->status);
                return r;
            }
            r.text = std::move(body);
            return r;
        } catch (const std::exception& e) {
            return Failure(std::string("request failed: ") + e.what());
        }
    }

    void Finish(HttpResult r) {
        {
            std::lock_guard lock(mutex_);
            result_ = std::move(r);
        }
        done_.store(true, std::memory_order_release);
    }

    mutable std::mutex mutex_;
    HttpResult result_;
    std::atomic<bool> done_{false};
    std::thread worker_;  // last: started after everything it touches exists
};

}  // namespace

std::unique_ptr<HttpRequest> HttplibHttpClient::Get(const std::string& url,
                                                    const HttpGetOptions& options) {
    return std::make_unique<HttplibRequest>(url, options);
}

}  // namespace strike
