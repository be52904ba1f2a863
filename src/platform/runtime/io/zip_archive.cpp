#include "platform/runtime/io/zip_archive.h"

#include "platform/runtime/io/files.h"

#include <fmt/format.h>
#include <zip.h>

namespace qx {

namespace {

class EntryStream final : public Stream {
public:
    EntryStream(Ref<ZipArchive> archive, zip_file_t* file, std::string name)
        : archive(std::move(archive)), file(file), name(std::move(name)) {
        abilities.read = true;
    }
    ~EntryStream() override { Close(); }

private:
    size_t ReadSome(std::span<char> buffer) override {
        const zip_int64_t count = zip_fread(file, buffer.data(), buffer.size());
        if (count < 0)
            throw IOException(fmt::format("{}: \"{}\"", zip_file_strerror(file), name));
        return count;
    }
    void Release() override { zip_fclose(file); }

    Ref<ZipArchive> archive;
    zip_file_t* file;
    std::string name;
};

}

ZipArchive::ZipArchive(std::string file) : path(std::move(file)) {
    int code = 0;
    archive = zip_open(Files::SystemPath(path), ZIP_RDONLY, &code);
    if (archive)
        return;
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const std::string message = fmt::format("{}: \"{}\"", zip_error_strerror(&error), path);
    zip_error_fini(&error);
    throw IOException(message);
}

ZipArchive::~ZipArchive() {
    zip_discard(archive);
}

std::vector<ZipEntry> ZipArchive::Entries() const {
    std::vector<ZipEntry> entries;
    for (zip_int64_t i = 0, count = zip_get_num_entries(archive, 0); i < count; ++i)
        entries.push_back(EntryAt(i));
    return entries;
}

std::optional<ZipEntry> ZipArchive::Find(const std::string& name) const {
    const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
    return index < 0 ? std::nullopt : std::optional(EntryAt(index));
}

Ref<Stream> ZipArchive::Open(const ZipEntry& entry) {
    zip_file_t* file = zip_fopen_index(archive, entry.index, 0);
    if (!file)
        Fail();
    return New<EntryStream>(this, file, entry.name);
}

ZipEntry ZipArchive::EntryAt(uint64_t index) const {
    zip_stat_t status;
    if (zip_stat_index(archive, index, 0, &status) != 0)
        Fail();
    return {status.name, index, status.size, status.comp_size};
}

void ZipArchive::Fail() const {
    throw IOException(fmt::format("{}: \"{}\"", zip_strerror(archive), path));
}

}
