#pragma once
// An HTTP server on 127.0.0.1 for tests of the real client: handlers are added before Start,
// which picks a free port and serves on a thread until the server is destroyed.
#include <httplib.h>

#include <string>
#include <thread>

namespace strike::testkit {

class LoopbackHttpServer {
  public:
    httplib::Server server;

    // Serves `body` with `status` for GET `path`.
    void Answer(const std::string& path, const std::string& body, int status = 200,
                const std::string& type = "application/json") {
        server.Get(path, [body, status, type](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, type.c_str());
        });
    }
    void Start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // stop() does nothing until the loop runs, so the destructor waits for it.
        while (!server.is_running()) std::this_thread::yield();
    }
    ~LoopbackHttpServer() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    int port_ = 0;
    std::thread thread_;
};

}  // namespace strike::testkit
