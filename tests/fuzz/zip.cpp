// The zip reader over any bytes: every entry is looked up, read, and opened as a nested archive when stored.
#include "fuzz.h"
#include "platform/runtime/io/zip_archive.h"

using namespace qx;

namespace {

constexpr size_t readLimit = 1 << 20;

void ReadEntry(ZipArchive& archive, const ZipEntry& entry) {
    archive.Find(entry.name);
    const Ref<Stream> stream = archive.Open(entry);
    std::array<char, 4096> chunk;
    for (size_t total = 0; total < readLimit;) {
        const size_t count = stream->Read(chunk);
        if (count == 0)
            break;
        total += count;
    }
}

void ReadAll(const Ref<ZipArchive>& archive, int depth) {
    for (const ZipEntry& entry : archive->Entries()) {
        Fuzzing::Refusable([&] { ReadEntry(*archive, entry); });
        if (depth == 0 && entry.length == entry.compressedLength)
            Fuzzing::Refusable([&] { ReadAll(New<ZipArchive>(archive, entry), depth + 1); });
    }
}

}

QX_FUZZ_TARGET {
    Fuzzing::Refusable([&] { ReadAll(New<ZipArchive>("fuzzed.zip", std::string(Fuzzing::BytesOf(data, size))), 0); });
    return 0;
}
