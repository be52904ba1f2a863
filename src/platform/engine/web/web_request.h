#pragma once

#include "platform/engine/scene/waits.h"
#include "platform/engine/web/http_transfer.h"
#include "platform/runtime/threads/locked.h"

namespace qx::Engine {

/// Fetches an http, https or "file://" address into memory. It starts when it is made; a routine can yield it.
class REFLECT WRAPPED WebRequest final : public AsyncOperation, public IDisposable {
public:
    explicit WebRequest(std::string url);
    /// Posts the bytes, unless they are none. Without a "Content-Type" header they count as a form.
    WebRequest(std::string url, const Bytes& postData, const Dictionary<std::string, std::string>& headers = nullptr);
    ~WebRequest() override;

    PROPERTY const std::string& url() const { return address; }
    bool isDone() override { return Finished() != nullptr; }
    /// None unless the request has failed. An error status reads like "(404) Not Found", and still has a body.
    PROPERTY std::optional<std::string> error() const;
    /// These three are empty until the request is done.
    PROPERTY Dictionary<std::string, std::string> responseHeaders() const;
    PROPERTY Bytes bytes() const;
    PROPERTY std::string text() const;

    /// Ends a running request, with an error.
    void Dispose() override { stop.request_stop(); }

private:
    struct Outcome {
        std::optional<std::string> error;
        HttpHeaders headers;
        std::string body;
    };
    using SharedOutcome = std::shared_ptr<const Outcome>;

    static Outcome Fetch(HttpTransfer transfer, const std::stop_token& stop);
    SharedOutcome Finished() const { return outcome->Get(); }

    std::string address;
    std::stop_source stop;
    /// Shared with the worker, which may outlive the request.
    std::shared_ptr<Locked<SharedOutcome>> outcome = std::make_shared<Locked<SharedOutcome>>();
};

}
