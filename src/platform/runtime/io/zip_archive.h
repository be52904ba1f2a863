#pragma once

#include "platform/runtime/io/stream.h"

struct zip;
struct zip_source;

namespace qx {

struct REFLECT ZipEntry {
    /// As the archive has it: check it with Files::StaysInside before it becomes part of a path.
    std::string name;
    uint64_t index = 0;
    uint64_t length = 0;
    uint64_t compressedLength = 0;

    bool IsFolder() const { return name.ends_with('/'); }
};

/// Reads a zip file. Damage raises IOException, at the latest when the entry's end is read.
/// An archive and its streams serve one thread at a time; each thread opens its own.
/// Scripts are given archives, and cannot open one themselves.
class REFLECT ZipArchive final : public Object {
public:
    HIDDEN explicit ZipArchive(std::string path);
    /// Reads these bytes; `name` is what errors call them.
    HIDDEN ZipArchive(std::string name, std::string bytes);
    /// Reads an entry of another archive that is stored without compression, in place.
    HIDDEN ZipArchive(Ref<ZipArchive> container, const ZipEntry& entry);
    ~ZipArchive() override;

    HIDDEN std::vector<ZipEntry> Entries() const;
    std::optional<ZipEntry> Find(const std::string& name) const;
    /// Reads forwards only, and keeps the archive open.
    Ref<Stream> Open(const ZipEntry& entry);
    /// An entry that is a zip itself. Raises when there is none.
    Ref<ZipArchive> OpenNested(const std::string& name);

private:
    class Window;

    void OpenSource(zip_source* source);
    ZipEntry EntryAt(uint64_t index) const;
    [[noreturn]] void Fail() const;

    std::string path;
    std::string content;
    std::unique_ptr<Window> window;
    zip* archive = nullptr;
};

}
