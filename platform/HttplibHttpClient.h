#pragma once
// The real HTTP client, on cpp-httplib. Each GET runs on a thread of its own; https answers
// are checked against the system's certificates, and redirects are not followed.
#include "platform/HttpClient.h"

namespace strike {

class HttplibHttpClient final : public HttpClient {
  public:
    std::unique_ptr<HttpRequest> Get(const std::string& url,
                                     const HttpGetOptions& options) override;
};

}  // namespace strike
