/*
 * Carries out one HTTP request with libcurl on the calling thread and hands the response to
 * callbacks. HttpTransfer::Run makes an Exchange, which configures the handles, drives the
 * transfer until it ends or is stopped, and then turns the result into a return or an exception.
 * Header lines gather in a head that is delivered once, before the data.
 */
#include "platform/engine/web/http_transfer.h"

#include "platform/runtime/strings.h"
#include "platform/runtime/threads/threads.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>

namespace qx::Engine {

namespace {

constexpr long receiveBufferSize = 1 << 20;
constexpr long maxRedirects = 50;

struct Reason {
    int status;
    std::string_view text;
};

// Callers search error texts for these, and a server may word its status line as it likes, or leave the words out.
constexpr Reason usualReasons[] = {
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {416, "Requested Range Not Satisfiable"},
    {500, "Internal Server Error"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
};

auto FindHeader(auto& headers, std::string_view name) {
    return std::ranges::find_if(headers,
                                [&](const auto& header) { return Strings::EqualsIgnoringCase(header.first, name); });
}

// A line break would end the header and start another, and a NUL would cut the line where it is
// passed on as a C string. A colon is refused in the name only, since the first one divides name
// from value.
bool IsSafe(std::string_view name, std::string_view value) {
    using namespace std::string_view_literals;
    return !name.empty() && name.find_first_of("\r\n:\0"sv) == std::string_view::npos &&
           value.find_first_of("\r\n\0"sv) == std::string_view::npos;
}

// Serves one run. It keeps a reference to the transfer and gives the library pointers into both,
// so the transfer must outlive it and it must stay where it is.
class Exchange {
public:
    explicit Exchange(const HttpTransfer& transfer) : transfer(transfer) {
        // A local static is initialised once, even when several threads get here together. If that
        // fails, easy stays null and Run raises.
        static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
        easy = started == CURLE_OK ? curl_easy_init() : nullptr;
        multi = curl_multi_init();
    }

    ~Exchange() {
        // The easy handle leaves the multi handle before either is cleaned up, and the header list
        // goes last because the easy handle refers to it.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        curl_slist_free_all(headerLines);
    }

    void Run(const std::stop_token& stop) {
        // The address is passed on as a C string, which a NUL would cut short.
        if (!easy || !multi || transfer.url.find('\0') != std::string::npos)
            throw WebException("The request could not be made.");
        Configure();
        curl_multi_add_handle(multi, easy);
        // curl_multi_wakeup may be called from another thread, and ends the poll below at once
        // instead of after up to a second. Both stop callbacks are gone when Run returns or
        // raises, before the destructor frees the multi handle.
        const auto wake = [this] { curl_multi_wakeup(multi); };
        const std::stop_callback wakeOnStop(stop, wake);
        const std::stop_callback wakeOnShutdown(Shutdown::Token(), wake);
        for (int running = 1; running > 0;) {
            // Looked at before each step, so a stop requested before the start raises without
            // sending anything.
            if (stop.stop_requested() || Shutdown::IsRequested())
                throw WebException("Aborted.");
            if (curl_multi_perform(multi, &running) != CURLM_OK)
                throw WebException();
            if (running > 0)
                curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        Finish();
    }

private:
    void Configure() {
        // The library refuses a blank, and addresses are made from file names.
        curl_easy_setopt(easy, CURLOPT_URL, Strings::Replace(Strings::Trim(transfer.url), " ", "%20").c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, maxRedirects);
        curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
        // Otherwise a proxy's 200 answer to CONNECT would reach TakeHeaderLine and be delivered as
        // the response.
        curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        // Keeps the library from using signals, which concern the whole process, while transfers
        // run on several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, receiveBufferSize);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long{std::max(transfer.timeoutMilliseconds, 0)});
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText.data());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Receive<&Exchange::TakeHeaderLine>);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive<&Exchange::TakeData>);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        if (transfer.body) {
            // The explicit size lets a body hold NUL bytes. The library does not copy the body,
            // which therefore has to stay unchanged in the transfer until the end.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body->size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body->data());
        }

        // "Expect:" removes the header with which the library would ask for a 100 response and
        // wait before it sends a larger body.
        std::vector<std::string> lines{"Connection: close", "Expect:"};
        // To the library "Name:" drops a header, and "Name;" sends an empty one.
        for (const auto& [name, value] : transfer.headers)
            lines.push_back(value.empty() ? name + ";" : fmt::format("{}: {}", name, value));
        // The list copies each line, so the strings may go when this method returns.
        for (const std::string& line : lines)
            headerLines = curl_slist_append(headerLines, line.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerLines);
    }

    /// An error must not unwind through the library.
    template <void (Exchange::*Take)(std::string_view)>
    static size_t Receive(char* data, size_t, size_t length, void* context) {
        auto& self = *static_cast<Exchange*>(context);
        try {
            (self.*Take)({data, length});
            return length;
        } catch (const std::exception&) {
            // The error code makes the library end the transfer; Finish then raises the kept
            // exception in place of the library's own.
            self.callbackError = std::current_exception();
            return CURL_WRITEFUNC_ERROR;
        }
    }

    // Gets each header line of each response, interim ones and redirects included, and the empty
    // line that ends a head.
    void TakeHeaderLine(std::string_view line) {
        line = Strings::Trim(line);
        const size_t colon = line.find(':');
        // A status line starts a new head, which drops the headers of a redirect before it.
        // "HTTP/1.1 404 Not Found" gives status 404 and reason "Not Found"; a line without a blank
        // gives status 0 and no reason.
        if (line.starts_with("HTTP/")) {
            const std::string_view rest = Strings::Trim(line.substr(std::min(line.find(' '), line.size())));
            head = {.status = Strings::TryParseInt(rest.substr(0, 3)).value_or(0),
                    .reason = std::string(Strings::Trim(rest.substr(std::min<size_t>(3, rest.size()))))};
        } else if (line.empty() && head.status >= 200 && !(head.status / 100 == 3 && head.Find("location"))) {
            // Heads below 200, and redirects that name a location, are normally followed by
            // another head and are held back. A 304 without a location is delivered here.
            DeliverHead();
        } else if (colon != std::string_view::npos) {
            const std::string value(Strings::Trim(line.substr(colon + 1)));
            if (const auto earlier = FindHeader(head.headers, line.substr(0, colon)); earlier != head.headers.end())
                earlier->second += "," + value;
            else
                head.headers.emplace_back(line.substr(0, colon), value);
        }
    }

    void TakeData(std::string_view data) {
        // Covers a head that was held back at its empty line but turns out to have a body to pass
        // on.
        DeliverHead();
        transfer.onData(data);
    }

    void DeliverHead() {
        // The flag is set before the callback runs, so onHead is called at most once, even if it
        // raises.
        if (std::exchange(hasDeliveredHead, true))
            return;
        // A missing, unreadable or negative length becomes -1.
        if (const std::string* length = head.Find("content-length"))
            head.contentLength = std::max<int64_t>(Strings::TryParseInt64(*length).value_or(-1), -1);
        transfer.onHead(head);
    }

    void Finish() {
        // Comes first, because the library knows a callback's exception only as a failed write.
        if (callbackError)
            std::rethrow_exception(callbackError);
        int remaining = 0;
        const CURLMsg* message = curl_multi_info_read(multi, &remaining);
        // No message means that the library reported no result, which counts as a failure.
        const CURLcode result = message ? message->data.result : CURLE_FAILED_INIT;
        if (result == CURLE_OPERATION_TIMEDOUT)
            throw TimeoutException();
        if (result != CURLE_OK)
            throw WebException(errorText[0] ? errorText.data() : curl_easy_strerror(result));
        // A response without a body may still have its head held back, such as a 304 that names a
        // location.
        DeliverHead();
    }

    const HttpTransfer& transfer;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* headerLines = nullptr;
    // The library writes here during the transfer. The text may stay empty after an error, and
    // Finish then uses the general wording for the code.
    std::array<char, CURL_ERROR_SIZE> errorText{};
    HttpResponseHead head;
    bool hasDeliveredHead = false;
    std::exception_ptr callbackError;
};

}

std::string HttpResponseHead::StatusText() const {
    // The table wins over the server: a 404 worded "Nope" reads "(404) Not Found", while a 418
    // keeps the server's words.
    const auto* usual = std::ranges::find(usualReasons, status, &Reason::status);
    return fmt::format("({}) {}", status, usual == std::end(usualReasons) ? reason : usual->text);
}

// The pointer leads into the headers, and holds only until they change.
const std::string* HttpResponseHead::Find(std::string_view name) const {
    const auto found = FindHeader(headers, name);
    return found == headers.end() ? nullptr : &found->second;
}

void HttpTransfer::SetHeader(std::string name, std::string value) {
    if (!IsSafe(name, value))
        return;
    // A replaced header keeps its place in the list and the spelling of its first name.
    if (const auto earlier = FindHeader(headers, name); earlier != headers.end())
        earlier->second = std::move(value);
    else
        headers.emplace_back(std::move(name), std::move(value));
}

void HttpTransfer::Run(const std::stop_token& stop) const {
    // The temporary is destroyed when Run raises too, which frees the handles and closes the
    // connection.
    Exchange(*this).Run(stop);
}

}
