#pragma once

#include "platform/engine/scene/waits.h"
#include "platform/engine/web/http_transfer.h"
#include "platform/runtime/io/stream.h"
#include "platform/runtime/threads/locked.h"

namespace qx::Quarrix::VantelFramework {

/// One HTTP request. Set it up, start it once, then poll IsDone. Any thread may read it and stop it.
class REFLECT WRAPPED HttpRequest final : public Object {
public:
    enum class WRAPPED RequestStatus { NotStarted, Running, Finished };

    /// Headers, or a form body, in insertion order.
    class REFLECT WRAPPED HttpRequestData : public Object {
    public:
        /// When set, these bytes are the body, whatever the map holds.
        Bytes Encoded = nullptr;

        PROPERTY Dictionary<std::string, Value> Data() const { return _Data; }
        PROPERTY int Count() const { return _Data.Count(); }
        /// Replaces an earlier value. A key that is none is ignored.
        void Add(const std::optional<std::string>& key, const Value& val);
        void Remove(const std::string& key) { _Data.Remove(key); }

        PROPERTY virtual std::string ContentType() const { return "application/x-www-form-urlencoded"; }
        /// Also keeps the result in Encoded.
        virtual Bytes Encode();

    private:
        Dictionary<std::string, Value> _Data;
    };

    class REFLECT WRAPPED HttpRequestDataJson final : public HttpRequestData {
    public:
        std::string ContentType() const override { return "application/json"; }
        Bytes Encode() override;
        /// What of a map goes into a JSON body: booleans, 32-bit integers, floats, texts and nested maps.
        static Dictionary<std::string, Value> Encode(const Dictionary<std::string, Value>& map);
    };

    static constexpr const char* CANCELLED_ERROR = "Request Error (Cancelled)";

    /// The answer's body goes to the file `dest`, else to DestStream, else into Result.
    explicit HttpRequest(std::string url);
    HttpRequest(std::string url, Ref<HttpRequestData> data);
    HttpRequest(std::string url, std::optional<std::string> dest);
    HttpRequest(std::string url, Ref<HttpRequestData> data, std::optional<std::string> dest);
    HttpRequest(std::string url, Ref<HttpRequestData> headers, Ref<HttpRequestData> data,
                std::optional<std::string> dest);

    // Setting one of these after the start raises.
    /// In milliseconds; 0 or less means no limit.
    PROPERTY int Timeout() const { return _Timeout; }
    void Timeout(int milliseconds);
    /// The request never closes it.
    PROPERTY Ref<Stream> DestStream() const { return _DestStream; }
    void DestStream(Ref<Stream> stream);
    /// Runs once at the end, on the worker's thread or on the one that stops the request.
    PROPERTY Action<> OnDone() const { return _OnDone; }
    void OnDone(Action<> callback);
    /// Asks only for the bytes that the destination lacks.
    PROPERTY bool RangeEnabled() const { return _RangeEnabled; }
    void RangeEnabled(bool value);

    PROPERTY RequestStatus Status() const { return _Status; }
    PROPERTY bool IsDone() const { return _Status == RequestStatus::Finished; }
    PROPERTY Bytes Result() const { return _Resp; }
    PROPERTY Ref<HttpRequestData> RespHeaders() const { return _RespHeaders; }
    /// None after success, which includes a range that the server calls complete.
    PROPERTY std::optional<std::string> Error() const { return _Error; }
    /// Both count the bytes that a resumed destination held before. An undeclared total has all bits set.
    PROPERTY uint64_t Length() const { return _Length; }
    PROPERTY uint64_t Total() const { return _Total; }

    /// The headers and the body are read now; changing them later does not change the request.
    void StartRequest();
    /// Starts the request, and gives what a routine yields to wait for its end.
    Ref<Engine::Wait> StartRequestAsync();
    void StopRequest();
    /// Performs the whole request on the calling thread.
    void RequestWork(const Value& state);

    /// The answer as text, unpacked and decrypted as its headers ask; or "Request undone.", or the error.
    std::string ParseResponse() const;
    std::string ParseResponse(std::string_view token, uint64_t seq) const;

    std::string ToString() const override { return _Url + "\nHttp Request."; }

private:
    class Receiver;

    /// The transfer, or why it could not be made.
    struct Prepared {
        Engine::HttpTransfer transfer;
        std::exception_ptr error;
    };

    void RequireNotStarted() const;
    Prepared Prepare() const;
    void Perform(Prepared prepared);
    /// False when the request has been stopped, or is being worked on already.
    HIDDEN bool GoLive();
    /// The first call decides the outcome and runs the callback.
    HIDDEN void Finish(const std::optional<std::string>& error);

    const std::string _Url;
    const Ref<HttpRequestData> _Headers;
    const Ref<HttpRequestData> _Data;
    const std::optional<std::string> _Dest;
    Locked<Ref<Stream>> _DestStream;
    Locked<Action<>> _OnDone;
    std::atomic<int> _Timeout = -1;
    std::atomic<bool> _RangeEnabled = false;

    std::atomic<RequestStatus> _Status = RequestStatus::NotStarted;
    std::atomic<uint64_t> _Length = 0;
    std::atomic<uint64_t> _Total = 0;
    Locked<std::optional<std::string>> _Error;
    Locked<Bytes> _Resp{nullptr};
    Locked<Ref<HttpRequestData>> _RespHeaders;

    /// Guards the two flags below, the step to Finished and each change of the destination.
    std::mutex _CloseLock;
    bool _Closed = false;
    bool isLive = false;
    std::stop_source abort;
};

}

namespace qx {
using Quarrix::VantelFramework::HttpRequest;
}
