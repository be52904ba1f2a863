#include "app/binding/host_classes.h"
#include "support/frames.h"

#include <malloc.h>

#include <memory>
#include <vector>

namespace qx::System {
namespace {

/// The anonymous part of this process's resident set, in KiB.
int64_t AnonymousKiB() {
    const std::string status = Testing::ReadFile("/proc/self/status");
    const size_t at = status.find("RssAnon:");
    return at == std::string::npos ? -1 : std::strtoll(status.c_str() + at + 8, nullptr, 10);
}

// A scene torn down with a collection lets go of its memory over the next frames, as its destroyed objects drop what
// they hold: the collection hands that back too, even where the allocator would keep it.
TEST(Collect, HandsBackWhatTheFramesAfterItFree) {
    // A sanitizer's allocator keeps what is freed in its own quarantine, whatever the heap is told.
    if (Testing::slowFrames)
        GTEST_SKIP() << "the sanitizer's allocator holds freed memory back";
    Testing::InOwnProcess([] {
        // As the graphics driver has it: freed memory is kept.
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        std::vector<std::unique_ptr<char[]>> blocks;
        for (int block = 0; block < 1024; ++block) {
            blocks.emplace_back(new char[64 << 10]);
            std::fill_n(blocks.back().get(), 64 << 10, static_cast<char>(block));
        }
        // What stays keeps the freed blocks below it from being the heap's free top.
        const auto kept = std::make_unique<char[]>(64);
        GC::Collect();
        const int64_t full = AnonymousKiB();
        blocks.clear();
        Testing::RunFrames(1);
        EXPECT_GT(AnonymousKiB(), full - 16 * 1024) << "the allocator keeps what the first frame freed";
        Testing::RunFrames(5);
        EXPECT_LT(AnonymousKiB(), full - 48 * 1024) << "KiB, before the frames: " << full;
    });
}

}
}
