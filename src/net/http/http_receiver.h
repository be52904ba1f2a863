#pragma once

#include "net/http/http_request.h"

namespace qx::Quarrix::VantelFramework {

/// The worker's side of a request: asks for the range, chooses the destination and fills it.
class HttpRequest::Receiver {
public:
    explicit Receiver(HttpRequest& request) : request(request) {}

    /// Raises for every failure, an error status included.
    void Run(Engine::HttpTransfer& transfer, const std::stop_token& stop);

private:
    int64_t BytesPresent() const;
    void TakeHead(const Engine::HttpResponseHead& head);
    void OpenDestination(bool continues);
    void TakeData(std::string_view data);
    /// Raises once the request has been stopped. Whoever stopped it may resume the destination at once, so that is
    /// changed only under this lock.
    std::unique_lock<std::mutex> HoldOffStops() const;
    void PublishResult() const;

    HttpRequest& request;
    const bool wantsRange = request._RangeEnabled;
    /// The offset that the server was asked to start at.
    int64_t rangeStart = 0;
    bool isAlreadyComplete = false;
    Ref<Stream> destination;
    Ref<MemoryStream> memory;
    uint64_t length = 0;
};

}
