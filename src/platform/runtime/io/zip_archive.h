#pragma once

#include "platform/runtime/io/stream.h"

struct zip;

namespace qx {

struct ZipEntry {
    /// As the archive has it: check it with Files::StaysInside before it becomes part of a path.
    std::string name;
    uint64_t index = 0;
    uint64_t length = 0;
    uint64_t compressedLength = 0;

    bool IsFolder() const { return name.ends_with('/'); }
};

/// Reads a zip file. Damage raises IOException, at the latest when the entry's end is read.
/// An archive and its streams serve one thread at a time; each thread opens its own.
class ZipArchive final : public Object {
public:
    explicit ZipArchive(std::string path);
    ~ZipArchive() override;

    std::vector<ZipEntry> Entries() const;
    std::optional<ZipEntry> Find(const std::string& name) const;
    /// Reads forwards only, and keeps the archive open.
    Ref<Stream> Open(const ZipEntry& entry);

private:
    ZipEntry EntryAt(uint64_t index) const;
    [[noreturn]] void Fail() const;

    std::string path;
    zip* archive = nullptr;
};

}
