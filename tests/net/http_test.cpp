/*
 * Runs HTTP requests, large downloads, response decoding and the engine's web requests against
 * scripted peers that send fixed bytes and an Nginx that serves files the test has written.
 * Requests and downloads work in the background, so a test starts one, polls until it reports its
 * end, and then reads its error, headers, result or file. Failed transfers are expected to carry
 * an error text rather than to throw. Tests that call Shutdown::Run do so in a process of their
 * own.
 */
#include "foundation/connections.h"
#include "net/http/http_request.h"
#include "net/http/large_download.h"
#include "net/http/response_decoding.h"
#include "platform/engine/web/web_request.h"
#include "platform/runtime/io/codecs.h"
#include "platform/runtime/threads/threads.h"
#include "support/peers.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace Testing;
using Data = HttpRequest::HttpRequestData;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::Optional;

// Hands the same request back so that checks can be chained. A request that does not finish in
// time fails the expectation but is returned all the same.
Ref<HttpRequest> Completed(const Ref<HttpRequest>& request) {
    request->StartRequest();
    EXPECT_TRUE(Eventually([&] { return request->IsDone(); }));
    return request;
}

// The declared length is separate from the body, so an answer can promise more than it sends:
// Answer("part", 100) leaves 96 bytes owing.
std::string Answer(std::string_view body, size_t declaredLength) {
    return fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n{}", declaredLength, body);
}

// The request comes back as the body, so ParseResponse shows a test the very bytes that were sent.
// No Content-Length is declared, so the body ends where the connection does.
void Echo(const PeerConnection& client) {
    const std::string request = client.ReceiveRequest();
    client.Send("HTTP/1.1 200 OK\r\nX-Twice: a\r\nx-twice: b\r\n\r\n" + request);
}

// Sends 4 of 100 promised bytes and then holds the connection open, so the request can end only by
// a timeout or a stop.
void Stall(const PeerConnection& client) {
    client.ReceiveRequest();
    client.Send(Answer("part", 100));
    client.WaitForClose();
}

std::string Target() {
    return ScratchFolder() / "out/file";
}

TEST(HttpThreads, SendsFormsJsonAndOnlySafeHeaders) {
    const ScriptedPeer peer(Echo);
    const auto headers = New<Data>();
    // The second "a" replaces the value of "A" but keeps the first spelling. A name with a colon
    // and a value with a line break must not reach the wire, or they would show up between "A: 2"
    // and Content-Type in the check below.
    for (const auto& [name, value] : {std::pair("A", "1"), {"a", "2"}, {"B:C", "x"}, {"D", "x\r\nEvil: 1"}})
        headers->Add(name, value);
    // While the form is empty the request goes out as a GET; the same form with fields in it makes
    // a POST.
    const auto form = New<Data>();
    EXPECT_THAT(Completed(New<HttpRequest>(peer.Url("/a b"), form))->ParseResponse(),
                testing::StartsWith("GET /a%20b HTTP/1.1"));
    // Quotes, brackets and the exclamation mark stay as they are, a space becomes %20 and not a
    // plus, and é becomes its two UTF-8 bytes. A null value still sends its name, as "b=".
    form->Add("a", "it's (ok)! é");
    form->Add("b", nullptr);

    const auto request = Completed(New<HttpRequest>(peer.Url(), headers, form, std::nullopt));
    EXPECT_THAT(request->ParseResponse(),
                AllOf(HasSubstr("POST /"),
                      HasSubstr("Connection: close\r\nA: 2\r\nContent-Type: application/x-www-form-urlencoded"),
                      Not(HasSubstr("Accept-Encoding")), testing::EndsWith("\r\n\r\na=it's%20(ok)!%20%C3%A9&b=")));
    // Echo sends this header twice with different case: the values are joined by a comma under the
    // first spelling.
    EXPECT_EQ(request->RespHeaders()->Data()["X-Twice"], Value("a,b"));
    // Without a declared length the total is unknown, which is told by the largest value.
    EXPECT_EQ(request->Total(), UINT64_MAX);
    // The timeout can be set only before the start.
    EXPECT_THROW(request->Timeout(1), InvalidOperationException);
    EXPECT_THAT(Completed(New<HttpRequest>(peer.Url(), form))->ParseResponse(), HasSubstr("application/octet-stream"));

    const auto json = New<HttpRequest::HttpRequestDataJson>();
    json->Add("n", 1);
    // A 64-bit integer is left out where a plain int is kept, and the list inside "inner" is left
    // out too, without leaving a stray comma.
    json->Add("dropped", int64_t{1});
    json->Add("inner", Dictionary<std::string, Value>{{"t", "\""}, {"list", List<int>()}});
    EXPECT_THAT(Completed(New<HttpRequest>(peer.Url(), json))->ParseResponse(),
                testing::EndsWith(R"({"n":1,"inner":{"t":"\""}})"));
}

TEST(HttpThreads, FailuresBecomeErrorTexts) {
    const Nginx server;
    // A redirect must not lead from the network to a local file.
    const ScriptedPeer toFile([](const PeerConnection& client) {
        client.ReceiveRequest();
        client.Send("HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n");
    });
    // The server's own reason phrase is ignored: the error text is made from the status code, so
    // both 404 cases expect the same words.
    const ScriptedPeer ownWords([](const PeerConnection& client) {
        client.ReceiveRequest();
        client.Send("HTTP/1.1 404 No such file\r\nContent-Length: 0\r\n\r\n");
    });
    // The file exists, so the request over the secure address can fail only for its certificate
    // and not for a missing page.
    WriteFile(server.Root() / "there", "x");
    const std::pair<std::string, const char*> cases[] = {
        {server.Url("/none"), "(404) Not Found"},
        {ownWords.Url(), "(404) Not Found"},
        {server.SecureUrl("/there"), "certificate"},
        {"file:///etc/passwd", "file"},
        {toFile.Url(), "file"},
        {"no address", ""},
    };
    for (const auto& [url, reason] : cases) {
        const auto request = Completed(New<HttpRequest>(url));
        EXPECT_THAT(request->Error(),
                    Optional(AllOf(testing::StartsWith("Request Error (Exception):\n"), HasSubstr(reason))));
        // Even a 404, which did come with headers, leaves neither a result nor headers on the
        // request.
        EXPECT_FALSE(request->Result() || request->RespHeaders()) << url;
    }

    const ScriptedPeer stalling(Stall);
    const auto slow = New<HttpRequest>(stalling.Url());
    slow->Timeout(50);
    // Asked before the start, ParseResponse answers with a text of its own instead of waiting or
    // throwing.
    EXPECT_EQ(slow->ParseResponse(), "Request undone.");
    EXPECT_EQ(Completed(slow)->ParseResponse(), "timedout");

    const auto full = New<HttpRequest>(server.Url("/there"));
    // /dev/full opens like any file but refuses each write for lack of space, so the answer
    // arrives and only the writing fails. Length then stays 0 because it counts bytes written, not
    // received.
    full->DestStream(New<FileStream>("/dev/full", FileMode::Append));
    EXPECT_THAT(Completed(full)->Error(), Optional(HasSubstr("No space")));
    EXPECT_EQ(full->Length(), 0U);
}

TEST(HttpThreads, StoppingFinishesOnceAtAnyMoment) {
    // It ends the process's own life, which the tests after it still need.
    Testing::InOwnProcess([&] {
        const ScriptedPeer peer(Stall);
        std::atomic<int> callbacks = 0;
        const auto make = [&] {
            const auto request = New<HttpRequest>(peer.Url());
            request->OnDone([&] { ++callbacks; });
            return request;
        };
        const auto early = make();
        // A stop before the start does not finish the request. It is remembered, and the later
        // start ends at once as cancelled.
        early->StopRequest();
        EXPECT_FALSE(early->IsDone());
        EXPECT_EQ(Completed(early)->Error(), HttpRequest::CANCELLED_ERROR);
        // The callback may come a little after IsDone turns true, so it is waited for.
        ASSERT_TRUE(Eventually([&] { return callbacks == 1; }));

        const auto midway = make();
        midway->StartRequest();
        // Four bytes are all that Stall sends, so from here on the request is surely in the middle
        // of its body.
        ASSERT_TRUE(Eventually([&] { return midway->Length() == 4; }));
        midway->StopRequest();
        midway->StopRequest();
        // Read without polling: the callback has run by the time StopRequest returns, and the
        // second stop does not run it again.
        EXPECT_EQ(callbacks, 2);
        EXPECT_EQ(midway->Error(), HttpRequest::CANCELLED_ERROR);

        // Their owners let go at once, and the program ends while they are in flight.
        for (int i = 0; i < 10; ++i)
            make()->StartRequest();
        Shutdown::Run();
        // Two callbacks from above and one for each of the ten requests. Shutdown::Run must have
        // finished them all before it returns, since nothing waits here.
        EXPECT_EQ(callbacks, 12);
    });
}

TEST(HttpThreads, NothingIsWrittenAfterAStopHasReturned) {
    // It ends the process's own life, which the tests after it still need.
    Testing::InOwnProcess([&] {
        // Promises 8 MiB and sends 4, so the request cannot end by itself and data is still coming
        // in when it is stopped.
        const ScriptedPeer peer([](const PeerConnection& client) {
            client.ReceiveRequest();
            client.Send(Answer(std::string(4 << 20, 'x'), 8 << 20));
            client.WaitForClose();
        });
        std::vector<std::pair<Ref<HttpRequest>, int64_t>> stopped;
        for (int round = 0; round < 20; ++round) {
            const auto request = New<HttpRequest>(peer.Url());
            request->DestStream(New<FileStream>(ScratchFolder() / std::to_string(round), FileMode::Create));
            request->StartRequest();
            // Waits for the first bytes to be written; the second condition keeps a request that
            // failed early from spinning here for ever.
            while (request->Length() == 0 && !request->IsDone())
                std::this_thread::yield();
            request->StopRequest();
            // The length is noted as soon as the stop has returned, as the measure for the file
            // later on.
            stopped.emplace_back(request, request->Length());
        }
        // Background work has to be over before the files are measured, so that a late write would
        // show as a longer file.
        Shutdown::Run();
        for (const auto& [request, length] : stopped) {
            EXPECT_EQ(request->Error(), HttpRequest::CANCELLED_ERROR);
            EXPECT_EQ(request->DestStream()->Length(), length);
        }
    });
}

// Starts a download to Target() and waits until its end is reported under the given id. The id is
// held by a shared pointer that the callback copies, so a report that comes after a failed wait
// still has somewhere to go.
Ref<PlatDependant::TaskProgress> Download(const std::string& url, const char* version) {
    Foundation::TheConnections().download = StartLargeDownload;
    const auto reported = std::make_shared<Locked<std::string>>();
    const auto progress = PlatDependant::DownloadLargeOpenAppendFile(
        "task", url, Target(), version,
        [=](const Ref<PlatDependant::TaskProgress>&, const std::string& id) { *reported = id; });
    EXPECT_TRUE(Eventually([&] { return reported->Get() == "task"; }));
    return progress;
}

TEST(DownloadThreads, ACutAtAnyByteResumesToTheSameFile) {
    const std::string source = "0123456789abcdef";
    const Nginx server;
    WriteFile(server.Root() / "file", source);
    const ScriptedPeer ignoresRanges([&](const PeerConnection& client) {
        client.ReceiveRequest();
        client.Send(Answer(source, source.size()));
    });
    // The whole file, which claims to be the rest of it: it is not appended to what is there.
    const ScriptedPeer claimsARange([&](const PeerConnection& client) {
        const std::string request = client.ReceiveRequest();
        // The 13 characters of "Range: bytes=" are skipped and the digits up to the dash are
        // taken. "Range: bytes=4-" gives "4", so the answer claims bytes 4-15 but carries all 16.
        const size_t from = request.find("Range: bytes=");
        const std::string start =
            from == std::string::npos ? "0" : request.substr(from + 13, request.find('-', from) - from - 13);
        client.Send(fmt::format("HTTP/1.1 200 OK\r\nContent-Range: bytes {}-15/16\r\nContent-Length: 16\r\n\r\n{}",
                                start, source));
    });
    // The bound is inclusive: the last round has the whole file already, so its first request
    // succeeds and there is nothing left to resume.
    for (size_t cut = 0; cut <= source.size(); ++cut) {
        const ScriptedPeer cutting([&](const PeerConnection& client) {
            client.ReceiveRequest();
            client.Send(Answer(source.substr(0, cut), source.size()));
        });
        for (const std::string& url : {server.Url("/file"), ignoresRanges.Url(), claimsARange.Url()}) {
            for (const bool usesStream : {false, true}) {
                // This request has no range enabled, so it replaces what the round before left in
                // the file and ends with just the first bytes up to the cut.
                EXPECT_EQ(Completed(New<HttpRequest>(cutting.Url(), Target()))->Error().has_value(),
                          cut < source.size());
                const auto resumed = usesStream ? New<HttpRequest>(url) : New<HttpRequest>(url, Target());
                // The file is continued in two ways: through a stream opened for appending, or by
                // the request itself from its path, in which case the null stream changes nothing.
                resumed->DestStream(usesStream ? PlatDependant::OpenAppend(Target(), true) : nullptr);
                resumed->RangeEnabled(true);
                EXPECT_EQ(Completed(resumed)->Error(), std::nullopt);
                EXPECT_EQ(ReadFile(Target()), source) << cut << url;
                // The total is that of the whole file, not of the rest. Only when Nginx is asked
                // for a range that starts at the file's end does it have nothing to send, and the
                // total is 0.
                EXPECT_EQ(resumed->Total(), cut == source.size() && url == server.Url("/file") ? 0 : source.size());
            }
        }
    }
}

TEST(DownloadThreads, TheMarkerDecidesWhetherAFileIsContinued) {
    const Nginx server;
    WriteFile(server.Root() / "file", "0123456789");
    // These letters differ from the server's digits, so the result shows whether the file was
    // continued or fetched anew.
    WriteFile(Target(), "ABCD");
    WriteFile(Target() + ".url", "v1");
    // The version matches the marker once the blanks around it are trimmed, so only bytes 4 to 9
    // are fetched.
    EXPECT_EQ(Download(server.Url("/file"), " v1 ")->Error.Get(), std::nullopt);
    EXPECT_EQ(ReadFile(Target()), "ABCD456789");
    // Another version starts the file again and is written to the marker.
    Download(server.Url("/file"), "v2");
    EXPECT_EQ(ReadFile(Target()) + ReadFile(Target() + ".url"), "0123456789v2");
    // A server that answers the range with the whole file starts it again, though the marker says to continue.
    const ScriptedPeer ignoresRanges([](const PeerConnection& client) {
        client.ReceiveRequest();
        client.Send(Answer("abcdefghij", 10));
    });
    WriteFile(Target(), "0123");
    EXPECT_EQ(Download(ignoresRanges.Url(), "v2")->Error.Get(), std::nullopt);
    EXPECT_EQ(ReadFile(Target()), "abcdefghij");
    // A part that does not say where it goes is an error, and what was there stays.
    const ScriptedPeer unplacedPart([](const PeerConnection& client) {
        client.ReceiveRequest();
        client.Send("HTTP/1.1 206 Partial Content\r\nContent-Length: 4\r\n\r\nwxyz");
    });
    EXPECT_THAT(Download(unplacedPart.Url(), "v2")->Error.Get(), testing::Optional(testing::HasSubstr("which part")));
    EXPECT_EQ(ReadFile(Target()), "abcdefghij");
    EXPECT_FALSE(PlatDependant::DownloadLargeOpenAppendFile("task", "", Target(), "v2", nullptr));
}

TEST(DownloadThreads, EndsOnCancelAndAfterFifteenSilentSeconds) {
    const ScriptedPeer peer(Stall);
    // The peer falls silent after four bytes, so this returns only when the download gives up by
    // itself.
    EXPECT_EQ(Download(peer.Url(), "v1")->Error.Get(), "timedout");

    const auto stream = New<MemoryStream>();
    const auto progress = PlatDependant::DownloadLargeFile(peer.Url(), stream);
    ASSERT_TRUE(Eventually([&] { return progress->Length == 4; }));
    progress->Cancel();
    ASSERT_TRUE(Eventually([&] { return progress->Done.load(); }));
    EXPECT_EQ(progress->Error.Get(), HttpRequest::CANCELLED_ERROR);
    // The download closes the stream it was given when it ends, also after a cancel.
    EXPECT_FALSE(stream->CanWrite());
}

TEST(HttpThreads, AnswersAreUnpackedAndDecryptedAsFarAsTheyCanBe) {
    const Nginx server;
    WriteFile(server.Root() / "a.txt", "\xEF\xBB\xBFzipped");
    const auto headers = New<Data>();
    headers->Add("Accept-Encoding", "gzip");
    const auto zipped = Completed(New<HttpRequest>(server.Url("/a.txt"), headers, nullptr, std::nullopt));
    // The text is unpacked and has lost its byte order mark.
    EXPECT_EQ(zipped->ParseResponse(), "zipped");

    Foundation::TheConnections().cipherKey = [] { return std::string(32, 'k'); };
    const std::string cipher = Codecs::ToBase64(ViewOf(PlatDependant::EncryptPostData(ToBytes("secret"), "token", 5)));
    // Result still holds the packed bytes. Fifteen of them get past the ten-byte gzip header but
    // cannot hold a complete stream.
    const std::string cutGzip(ViewOf(zipped->Result()).substr(0, 15));
    // Header names and values count in any case, and a later "No" overrules an earlier "1". A body
    // that cannot be decrypted comes back as it was, a broken gzip stream gives an empty text, and
    // a list of encodings is not unpacked at all.
    const std::tuple<Engine::HttpHeaders, std::string, std::string> cases[] = {
        {{{"Encrypted", "yes"}}, cipher, "secret"},
        {{{"encrypted", "1"}, {"ENCRYPTED", "No"}}, cipher, cipher},
        {{{"encrypted", "1"}}, "not base64!", "not base64!"},
        {{{"encrypted", "1"}}, "YWJj", "YWJj"},
        {{{"Content-Encoding", "GZIP"}}, cutGzip, ""},
        {{{"Content-Encoding", "gzip, br"}}, "plain", "plain"},
    };
    for (const auto& [given, body, text] : cases)
        EXPECT_EQ(DecodeResponse({true, "", given, ToBytes(body)}, "token", 5), text);
}

TEST(WebRequestThreads, GetsPostsAndReadsFiles) {
    // Only waits: a web request is already under way once it is constructed.
    const auto done = [](const Ref<Engine::WebRequest>& request) {
        EXPECT_TRUE(Eventually([&] { return request->isDone(); }));
        return request;
    };
    const ScriptedPeer peer(Echo);
    const auto posted =
        done(New<Engine::WebRequest>(peer.Url(), ToBytes("body"), Dictionary<std::string, std::string>{{"A", "1"}}));
    EXPECT_THAT(posted->text(), AllOf(HasSubstr("POST /"), HasSubstr("A: 1"), testing::EndsWith("body")));
    EXPECT_EQ(posted->responseHeaders()["X-Twice"], "a,b");

    const Nginx server;
    // Nginx answers a folder's address without its final slash with a redirect, so this text
    // arrives only if the redirect is followed.
    WriteFile(server.Root() / "dir/index.html", "redirected");
    EXPECT_EQ(done(New<Engine::WebRequest>(server.Url("/dir")))->text(), "redirected");
    EXPECT_EQ(done(New<Engine::WebRequest>(server.Url("/none")))->error(), "(404) Not Found");
    // The path of a file address is taken literally: "%2f" is not decoded, and "?" and "#" do not
    // end it.
    WriteFile(Target() + "%2f?#", "local");
    EXPECT_EQ(done(New<Engine::WebRequest>("file://" + Target() + "%2f?#"))->text(), "local");
    EXPECT_TRUE(done(New<Engine::WebRequest>("file://" + Target()))->error());
}

}
}
