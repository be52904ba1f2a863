/*
 * Carries out one transfer for a request and stores the answer where the request wants it. Run
 * measures what the destination already holds and may ask for only the rest; the transfer then
 * reports the head, which opens the destination, and the data, which is written there. TakeData
 * therefore relies on TakeHead having run. Both change the request under its close lock, so a stop
 * cannot fall in the middle of a change.
 */
#include "net/http/http_receiver.h"

#include "foundation/logging/log.h"
#include "foundation/platform/plat_dependant.h"

namespace qx::Quarrix::VantelFramework {

namespace {

constexpr int partialContent = 206;
constexpr int rangeNotSatisfiable = 416;

}

void HttpRequest::Receiver::Run(Engine::HttpTransfer& transfer, const std::stop_token& stop) {
    // With 500 bytes present the header is "bytes=500-". An empty destination, or one whose size
    // does not fit an int, is fetched whole.
    if (const int64_t present = wantsRange ? BytesPresent() : 0; present > 0 && std::in_range<int>(present)) {
        rangeStart = present;
        transfer.SetHeader("Range", fmt::format("bytes={}-", rangeStart));
    }
    request._RangeEnabled = rangeStart > 0;
    transfer.onHead = [this](const Engine::HttpResponseHead& head) { TakeHead(head); };
    transfer.onData = [this](std::string_view data) { TakeData(data); };
    try {
        transfer.Run(stop);
    } catch (const std::exception&) {
        // TakeHead raises for a 416 as for other error statuses, but sets this flag first, so Run
        // returns normally and the request ends without an error.
        if (isAlreadyComplete)
            return;
        // What arrived in memory before the failure is still published, so Result can hold part of
        // a body beside an Error.
        PublishResult();
        throw;
    }
    PublishResult();
}

int64_t HttpRequest::Receiver::BytesPresent() const {
    const auto lengthOf = [](const Ref<Stream>& stream) {
        return Log::Failures([&] { return stream && stream->CanSeek() ? stream->Length() : 0; });
    };
    const bool hasFile = request._Dest && PlatDependant::IsFileExist(*request._Dest);
    const int64_t inFile = hasFile ? lengthOf(PlatDependant::OpenRead(*request._Dest)) : 0;
    // The file is the destination whenever it can be opened, so the stream's bytes say nothing about it.
    return request._Dest ? inFile : lengthOf(request.DestStream());
}

void HttpRequest::Receiver::TakeHead(const Engine::HttpResponseHead& head) {
    isAlreadyComplete = head.status == rangeNotSatisfiable;
    if (head.IsError())
        throw WebException(fmt::format("The remote server returned an error: {}.", head.StatusText()));

    const auto lock = HoldOffStops();
    const Ref<HttpRequestData> headers = New<HttpRequestData>();
    for (const auto& [name, value] : head.headers)
        headers->Add(name, value);
    request._RespHeaders = headers;

    // Only a partial answer continues the bytes held. A whole one starts again, whatever range it claims.
    const std::string* range = rangeStart > 0 && head.status == partialContent ? head.Find("content-range") : nullptr;
    // A part without its place cannot be put anywhere: writing it as the whole would report a broken file as done.
    if (rangeStart > 0 && head.status == partialContent && !range)
        throw WebException("The server sent part of the file without saying which part.");
    // After asking for 500 onwards, "bytes 500-999/1000" continues, "bytes 0-999/1000" is written
    // afresh, and "bytes 400-999/1000" raises, because its bytes would land in the wrong place.
    const bool continues = range && !range->starts_with("bytes 0-");
    if (continues && !range->starts_with(fmt::format("bytes {}-", rangeStart)))
        throw WebException("The server sent another range than the one asked for: " + *range);
    request._RangeEnabled = continues;
    OpenDestination(continues);
    length = continues ? rangeStart : 0;
    // With 500 bytes held and 500 declared, the total is 1000. Held bytes are added only to a
    // positive content length.
    request._Total = head.contentLength + (head.contentLength > 0 ? length : 0);
}

void HttpRequest::Receiver::OpenDestination(bool continues) {
    if (request._Dest && continues) {
        destination = PlatDependant::OpenAppend(*request._Dest, true);
        // Falling back to the stream or to memory, as below, would leave the tail there without
        // its beginning.
        if (!destination)
            throw IOException(*request._Dest + " cannot be opened for appending.");
    } else if (request._Dest) {
        destination = PlatDependant::OpenWrite(*request._Dest, true);
    }
    // A file that cannot be opened for writing raises nothing here; the answer goes to the stream,
    // or else to memory.
    if (destination)
        return;

    destination = request.DestStream();
    if (!destination)
        destination = memory = New<MemoryStream>();
    else if (continues)
        destination->Position(destination->Length());
    else if (wantsRange && destination->CanSeek())
        destination->SetLength(0); // The whole resource is coming, and must not follow what is there.
}

void HttpRequest::Receiver::TakeData(std::string_view data) {
    const auto lock = HoldOffStops();
    destination->Write(data);
    // The count moves on only after the write has returned, so a poller does not see bytes that
    // were not yet written.
    request._Length = length += data.size();
}

std::unique_lock<std::mutex> HttpRequest::Receiver::HoldOffStops() const {
    std::unique_lock lock(request._CloseLock);
    if (request.IsDone())
        throw WebException("Aborted.");
    return lock;
}

void HttpRequest::Receiver::PublishResult() const {
    if (memory && !request.IsDone())
        request._Resp = memory->ToArray();
}

}
