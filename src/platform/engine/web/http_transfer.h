#pragma once

#include "platform/runtime/errors.h"

#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

namespace qx::Engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpResponseHead {
    int status = 0;
    std::string reason;
    /// In the order received; the values of a repeated name are joined by commas.
    HttpHeaders headers;
    /// -1 when none is declared.
    int64_t contentLength = -1;

    bool IsError() const { return status >= 300; }
    /// "(404) Not Found".
    std::string StatusText() const;
    /// Names are compared without regard to case.
    const std::string* Find(std::string_view name) const;
};

/// One HTTP/1.1 exchange over a connection of its own. It speaks http and https only, in redirects too, checks
/// certificates, asks for no content encoding and undoes none.
struct HttpTransfer {
    std::string url;
    /// Filled through SetHeader.
    HttpHeaders headers;
    /// With a body the method is POST, else GET.
    std::optional<std::string> body;
    /// For the whole exchange; 0 or less means no limit.
    int timeoutMilliseconds = 0;
    /// Gets the final response's head, before any of its body.
    std::function<void(const HttpResponseHead&)> onHead;
    std::function<void(std::string_view)> onData;

    /// Replaces a header of the same name. One whose name or value could start another header is left out.
    void SetHeader(std::string name, std::string value);

    /// Blocks until the body has ended. Raises TimeoutException, WebException (also when asked to stop, and at the
    /// shutdown), or whatever a callback raised.
    void Run(const std::stop_token& stop) const;
};

}
