/*
 * Takes a request from its setup through a single run to a single outcome. StartRequest copies the
 * settings into a transfer and queues Perform, which claims the request, lets Receiver do the work
 * and passes the result to Finish. A stop may come from another thread at any moment; the close
 * lock settles which side ends the request. Whoever gets to Finish first sets the error and the
 * status, and raises the callback.
 */
#include "net/http/http_request.h"

#include "foundation/logging/log.h"
#include "net/http/http_receiver.h"
#include "net/http/response_decoding.h"
#include "platform/runtime/threads/threads.h"

namespace qx::Quarrix::VantelFramework {

HttpRequest::HttpRequest(std::string url) : HttpRequest(std::move(url), nullptr, nullptr, std::nullopt) {}

HttpRequest::HttpRequest(std::string url, Ref<HttpRequestData> data)
    : HttpRequest(std::move(url), nullptr, std::move(data), std::nullopt) {}

HttpRequest::HttpRequest(std::string url, std::optional<std::string> dest)
    : HttpRequest(std::move(url), nullptr, nullptr, std::move(dest)) {}

HttpRequest::HttpRequest(std::string url, Ref<HttpRequestData> data, std::optional<std::string> dest)
    : HttpRequest(std::move(url), nullptr, std::move(data), std::move(dest)) {}

HttpRequest::HttpRequest(std::string url, Ref<HttpRequestData> headers, Ref<HttpRequestData> data,
                         std::optional<std::string> dest)
    : _Url(std::move(url)), _Headers(std::move(headers)), _Data(std::move(data)), _Dest(std::move(dest)) {}

void HttpRequest::Timeout(int milliseconds) {
    RequireNotStarted();
    _Timeout = milliseconds;
}

void HttpRequest::DestStream(Ref<Stream> stream) {
    RequireNotStarted();
    _DestStream = std::move(stream);
}

void HttpRequest::OnDone(Action<> callback) {
    RequireNotStarted();
    _OnDone = std::move(callback);
}

void HttpRequest::RangeEnabled(bool value) {
    RequireNotStarted();
    _RangeEnabled = value;
}

void HttpRequest::StartRequest() {
    // The exchange lets one caller through, and later calls do nothing. Prepare runs here on the
    // caller's thread, while the captured reference keeps the request alive until the worker is
    // through.
    if (auto expected = RequestStatus::NotStarted; _Status.compare_exchange_strong(expected, RequestStatus::Running))
        ThreadPool::Queue([self = Ref(this), prepared = Prepare()]() mutable { self->Perform(std::move(prepared)); });
}

Ref<Engine::Wait> HttpRequest::StartRequestAsync() {
    StartRequest();
    return New<Engine::WaitUntil>([self = Ref(this)] { return self->IsDone(); });
}

void HttpRequest::StopRequest() {
    {
        // A stop before the start is remembered too: GoLive then finds the flag and ends the
        // request as cancelled, without a transfer.
        const std::lock_guard lock(_CloseLock);
        // Before the worker is there, it finds the request closed and finishes it itself.
        if (std::exchange(_Closed, true) || !isLive)
            return;
    }
    // Finish takes the same lock, which is not recursive, so the block above must have released
    // it.
    Finish(CANCELLED_ERROR);
}

void HttpRequest::RequestWork(const Value&) {
    // GoLive keeps this from doing the work a second time if a queued worker has already claimed
    // the request.
    Perform(Prepare());
}

std::string HttpRequest::ParseResponse() const {
    return ParseResponse({}, 0);
}

std::string HttpRequest::ParseResponse(std::string_view token, uint64_t seq) const {
    // The members are read in this order, with isDone first. Finish stores the error before the
    // status, so a response marked as done has its error with it.
    Response response{.isDone = IsDone(), .error = Error().value_or(""), .body = Result()};
    if (const Ref<HttpRequestData> headers = RespHeaders())
        for (const auto& [name, value] : headers->Data())
            response.headers.emplace_back(name, value.ToString());
    return DecodeResponse(response, token, seq);
}

void HttpRequest::RequireNotStarted() const {
    if (_Status != RequestStatus::NotStarted)
        throw InvalidOperationException("Cannot change request parameters after it is started.");
}

HttpRequest::Prepared HttpRequest::Prepare() const {
    Prepared prepared{.transfer = {.url = _Url, .timeoutMilliseconds = _Timeout}};
    // A failure here is kept, not raised at the caller of StartRequest. Perform raises it again on
    // its own thread, so it ends up in Error and the callback still runs.
    try {
        if (_Headers)
            for (const auto& [name, value] : _Headers->Data())
                prepared.transfer.SetHeader(name, value.ToString());
        if (_Data && (_Data->Encoded || _Data->Count() > 0)) {
            // The type must be chosen before Encode is called: a form's Encode fills Encoded,
            // after which the form would be labelled as an octet stream.
            prepared.transfer.SetHeader("Content-Type",
                                        _Data->Encoded ? "application/octet-stream" : _Data->ContentType());
            prepared.transfer.body = ViewOf(_Data->Encoded ? _Data->Encoded : _Data->Encode());
        }
    } catch (const std::exception&) {
        prepared.error = std::current_exception();
    }
    return prepared;
}

void HttpRequest::Perform(Prepared prepared) {
    if (!GoLive())
        return;
    std::optional<std::string> error;
    try {
        if (prepared.error)
            std::rethrow_exception(prepared.error);
        Receiver(*this).Run(prepared.transfer, abort.get_token());
    } catch (const std::exception& failure) {
        // This decides only about logging. The error is passed on in either case, and Finish drops
        // it if a stop has already ended the request.
        const bool isExpected =
            IsDone() || Shutdown::IsRequested() || dynamic_cast<const ObjectDisposedException*>(&failure);
        if (!isExpected)
            Log::Exception(failure);
        error = dynamic_cast<const TimeoutException*>(&failure) ? "timedout"
                                                                : "Request Error (Exception):\n" + FullText(failure);
    }
    Log::Failures([&] { Finish(error); });
}

bool HttpRequest::GoLive() {
    {
        const std::lock_guard lock(_CloseLock);
        // The flag is never cleared, so a request is worked on once at most, and from here on
        // StopRequest calls Finish itself.
        if (std::exchange(isLive, true))
            return false;
        if (!_Closed)
            return true;
    }
    Log::Failures([this] { Finish(CANCELLED_ERROR); });
    return false;
}

void HttpRequest::Finish(const std::optional<std::string>& error) {
    {
        const std::lock_guard lock(_CloseLock);
        if (IsDone())
            return;
        _Closed = true;
        _Error = error;
        // The status comes last because readers poll it without the lock; once they see Finished,
        // the error is in place.
        _Status = RequestStatus::Finished;
    }
    // Perform gave this source's token to the transfer, so a stop from another thread reaches a
    // running one this way.
    abort.request_stop();
    // Outside the lock: a script's callback waits for its world, in which a script may be stopping this request.
    _OnDone.Exchange(nullptr).Raise();
}

}
