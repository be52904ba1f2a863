/*
 * Times HttpRequest against curl on the same 256 MiB file from a local server, then reports how
 * far the downloads raised the peak memory.
 */
#include "net/http/http_request.h"
#include "support/peers.h"
#include "support/timing.h"

#include <sys/resource.h>

namespace qx {
namespace {

// The high-water mark of this process alone, which never falls: RUSAGE_SELF leaves out the curl
// children. Linux gives ru_maxrss in KiB, hence the division.
double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void DownloadOf256MiB(benchmark::State& state) {
    constexpr uint64_t size = 256 << 20;
    const Testing::Nginx server;
    Testing::WriteFile(server.Root() / "big", "");
    // Growing an empty file sets its size without writing 256 MiB of content.
    std::filesystem::resize_file(server.Root() / "big", size);
    const std::string target = Testing::ScratchFolder() / "copy";
    const auto withRequest = [&] {
        const auto request = New<HttpRequest>(server.Url("/big"), target);
        request->RequestWork(nullptr);
        if (request->Length() != size)
            state.SkipWithError("The download failed.");
    };
    const auto withCurl = [&] {
        // Takes away the copy that an earlier round left, so curl writes a new file.
        std::filesystem::remove(target);
        if (Testing::RunCommand({"curl", "-sf", "-o", target, server.Url("/big")}).status != 0)
            state.SkipWithError("curl failed.");
    };
    // Has to be read before the first download, or the peak would already include it.
    const double before = PeakMiB();
    Bench::ReportRatio(state, {"a download of 256 MiB", "`curl`", 1.25}, 1, withRequest, withCurl, 5);
    Bench::ReportCount(state, "MiB that the downloads add to the peak memory", PeakMiB() - before);
}
QX_BENCHMARK(DownloadOf256MiB);

}
}
