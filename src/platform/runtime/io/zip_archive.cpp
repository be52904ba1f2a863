/*
 * Reads zip archives through libzip, whether they lie in a file, in memory or uncompressed inside
 * another archive. Each constructor makes a libzip source, and OpenSource turns it into the handle
 * that lookups and reads go through. Entry streams and archives read in place hold a reference to
 * the archive they read from, so its handle outlives their use of it. An entry that cannot be
 * opened, described or read raises IOException with the library's own reason.
 */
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
    // Closes here because the override of Release can no longer be reached once the base's
    // destructor runs.
    ~EntryStream() override { Close(); }

private:
    size_t ReadSome(std::span<char> buffer) override {
        const zip_int64_t count = zip_fread(file, buffer.data(), buffer.size());
        if (count < 0)
            throw IOException(fmt::format("{}: \"{}\"", zip_file_strerror(file), name));
        return count;
    }
    void Release() override { zip_fclose(file); }

    // Keeps ~ZipArchive from discarding the handle while the file is open: members are released
    // after the destructor's body has run.
    Ref<ZipArchive> archive;
    zip_file_t* file;
    std::string name;
};

}

/// A stored entry, as a source that the library can seek in.
class ZipArchive::Window {
public:
    // The flag asks for the entry's bytes as they lie in the container, which for a stored entry
    // are its content. The container member is declared before file, whose initializer uses it.
    Window(Ref<ZipArchive> source, const ZipEntry& entry)
        : container(std::move(source)), file(zip_fopen_index(container->archive, entry.index, ZIP_FL_COMPRESSED)),
          length(entry.length) {
        // When this raises, ~Window does not run, so it does not meet a null file.
        if (!file)
            container->Fail();
    }
    ~Window() { zip_fclose(file); }

    static zip_int64_t Serve(void* state, void* data, zip_uint64_t size, zip_source_cmd_t command) {
        auto& self = *static_cast<Window*>(state);
        switch (command) {
        case ZIP_SOURCE_SUPPORTS:
            // The library finds a zip's entries through the directory at its end, so it has to
            // seek.
            return ZIP_SOURCE_SUPPORTS_SEEKABLE;
        case ZIP_SOURCE_READ:
            return zip_fread(self.file, data, size);
        case ZIP_SOURCE_SEEK:
            return self.Seek(*static_cast<zip_source_args_seek*>(data));
        case ZIP_SOURCE_TELL:
            return zip_ftell(self.file);
        case ZIP_SOURCE_STAT:
            *static_cast<zip_stat_t*>(data) = {.valid = ZIP_STAT_SIZE, .size = self.length};
            return sizeof(zip_stat_t);
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(zip_file_get_error(self.file), data, size);
        // Opening, closing and freeing need no work: the constructor has opened the file, ~Window
        // closes it, and the Window belongs to the archive, not to the source.
        default:
            return 0;
        }
    }

private:
    // Offsets count from the start of the entry, so those of the nested zip fit as they are.
    int Seek(const zip_source_args_seek& target) { return zip_fseek(file, target.offset, target.whence); }

    Ref<ZipArchive> container;
    zip_file_t* file;
    uint64_t length;
};

ZipArchive::ZipArchive(std::string file) : path(std::move(file)) {
    OpenSource(zip_source_file_create(Files::SystemPath(path), 0, -1, nullptr));
}

ZipArchive::ZipArchive(std::string name, std::string bytes) : path(std::move(name)), content(std::move(bytes)) {
    // The library reads from content without copying or freeing it, so content must stay unchanged
    // while the archive is open. Empty bytes get no source, and OpenSource raises its preset
    // error.
    OpenSource(content.empty() ? nullptr : zip_source_buffer_create(content.data(), content.size(), 0, nullptr));
}

ZipArchive::ZipArchive(Ref<ZipArchive> container, const ZipEntry& entry)
    : path(entry.name), window(std::make_unique<Window>(std::move(container), entry)) {
    OpenSource(zip_source_function_create(Window::Serve, window.get(), nullptr));
}

void ZipArchive::OpenSource(zip_source* source) {
    zip_error_t error;
    zip_error_init_with_code(&error, ZIP_ER_NOZIP);
    archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    // Copied now, because the library's text goes with the error.
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (archive)
        return;
    // The library takes over a source only when opening succeeds. It is freed before the exception
    // destroys the content or window that it reads from.
    zip_source_free(source);
    throw IOException(fmt::format("{}: \"{}\"", reason, path));
}

Ref<ZipArchive> ZipArchive::OpenNested(const std::string& name) {
    const std::optional<ZipEntry> entry = Find(name);
    if (!entry)
        throw FileNotFoundException(fmt::format("\"{}\" has no entry \"{}\".", path, name));
    zip_stat_t status;
    // Only a stored entry can be sought in where it lies. A compressed one is unpacked into memory
    // whole, and the new archive then no longer needs this one.
    if (zip_stat_index(archive, entry->index, 0, &status) == 0 && status.comp_method == ZIP_CM_STORE)
        return New<ZipArchive>(Ref(this), *entry);
    return New<ZipArchive>(name, Open(*entry)->ReadToEnd());
}

ZipArchive::~ZipArchive() {
    // Runs before window and content are destroyed, which the handle reads from.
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
    // The index alone chooses what is read, so the entry must come from this archive; its name
    // serves for error texts.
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
