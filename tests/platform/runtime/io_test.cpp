/*
 * Checks streams, file helpers, base64 and zip reading against real bytes, many of them written to
 * the scratch folder first. Failures are checked as closely as successes: tests name the exception
 * type they expect, and the zip test takes an IOException as a good answer to damage. In the test
 * with a second thread, Close() is what ends that thread's loop.
 */
#include "platform/runtime/io/codecs.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/io/text_streams.h"
#include "platform/runtime/io/zip_archive.h"
#include "support/process.h"

#include <thread>

namespace qx {
namespace {

using namespace Testing;
using namespace std::string_literals;

TEST(Streams, TextHonoursMarksAndEveryLineEnd) {
    // The same three lines without a mark, with a UTF-8 mark and as little-endian UTF-16. The s
    // suffix keeps the zero bytes. The marked literals are split after the mark, because the
    // letter a would otherwise be read as one more hex digit.
    for (const std::string& bytes : {"a\r\nb\rc\n"s,
                                     "\xEF\xBB\xBF"
                                     "a\nb\nc"s,
                                     "\xFF\xFE"
                                     "a\0\n\0b\0\n\0c\0"s}) {
        const auto reader = New<StreamReader>(New<MemoryStream>(ToBytes(bytes)));
        for (const char* line : {"a", "b", "c"})
            EXPECT_EQ(reader->ReadLine(), line);
        // The c has no line end after it, and still no empty fourth line follows.
        EXPECT_EQ(reader->ReadLine(), std::nullopt);
    }
}

TEST(Streams, FailuresSayWhatIsMissing) {
    EXPECT_THROW(Files::ReadAll(ScratchFolder() / "none"), FileNotFoundException);
    EXPECT_THROW(Files::ReadAll(ScratchFolder() / "no/none"), DirectoryNotFoundException);
    EXPECT_THROW(Files::ReadAll(ScratchFolder()), IOException);
    // The s suffix keeps the zero byte, where a C path would end and open /dev/null instead.
    EXPECT_THROW(Files::ReadAll("/dev/null\0.txt"s), ArgumentException);
    EXPECT_THROW(New<FileStream>("/dev/full", FileMode::Append)->Write("x"), IOException);
    // 2 + INT_MAX overflows an int, so a bounds check that adds the two would let this through.
    EXPECT_THROW(New<MemoryStream>()->Write(Bytes(4), 2, INT_MAX), ArgumentException);
}

TEST(StreamsThreads, MayBeClosedWhileAnotherThreadWrites) {
    const auto stream = New<FileStream>(ScratchFolder() / "file", FileMode::Create);
    const std::jthread writer([&] { EXPECT_THROW(for (;;) stream->Write("x"), ObjectDisposedException); });
    // Waits for a first byte, so that Close() meets a thread that is already writing.
    ASSERT_TRUE(Eventually([&] { return stream->Length() > 0; }));
    stream->Close();
    EXPECT_FALSE(stream->CanWrite());
}

TEST(Files, OutsideNamesAreToldApart) {
    for (const char* name : {"a", "a/b..c/d", "./a"})
        EXPECT_TRUE(Files::StaysInside(name)) << name;
    // The last name would come back to b, inside the folder, and is refused all the same.
    for (const char* name : {"", "/a", "\\a", "..", "a/../../b", "a\\..\\b"})
        EXPECT_FALSE(Files::StaysInside(name)) << name;
}

TEST(Files, WhatAnEndedWriteLeftIsDeletedAndNothingElse) {
    const std::filesystem::path folder = ScratchFolder() / "data";
    Files::WriteAtomically(folder / "scripts/main.lua", "whole");
    for (const char* left : {"scripts/main.lua.874.tmp", "preferences.json.12.tmp", "a/b/c.lua.3.tmp"})
        Files::WriteAtomically(folder / left, "half");
    // Each misses a part of name, dot, digits, .tmp: .5.tmp has no name, file.5x.tmp has a letter
    // among the digits, file..tmp has no digits.
    for (const char* kept : {"notes.tmp", "copy.tmp", ".5.tmp", "file.5x.tmp", "file..tmp", "saved.12.tmp.bak"})
        Files::WriteAtomically(folder / kept, "kept");
    EXPECT_EQ(Files::DeleteUnfinishedWrites(folder), 3);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            left.push_back(entry.path().lexically_relative(folder));
    EXPECT_THAT(left, testing::UnorderedElementsAre("scripts/main.lua", "notes.tmp", "copy.tmp", ".5.tmp",
                                                    "file.5x.tmp", "file..tmp", "saved.12.tmp.bak"));
    EXPECT_EQ(Files::ReadAll(folder / "scripts/main.lua"), "whole");
    EXPECT_EQ(Files::DeleteUnfinishedWrites(folder / "none"), 0);
}

TEST(Codecs, Base64RefusesMalformedText) {
    for (const std::string& bytes : {""s, "a"s, "ab"s, "ab\0\xFF"s})
        EXPECT_EQ(Codecs::FromBase64(Codecs::ToBase64(bytes) + "\r\n"), bytes);
    // YQ== is the letter a. These lack the padding, have too much of it, go on after it or use a
    // character outside the alphabet.
    for (const char* text : {"YQ", "Y===", "YQ=a", "Y!==", "YQ==YQ=="})
        EXPECT_THROW(Codecs::FromBase64(text), FormatException) << text;
}

TEST(Zip, ReadsEntriesAndNoticesDamage) {
    const std::string content = std::string(5000, 'a') + "end";
    const std::string path = ScratchFolder() / "test.zip";
    WriteFile(ScratchFolder() / "in/dir/file.txt", content);
    ASSERT_EQ(RunCommand({"cmake", "-E", "chdir", ScratchFolder() / "in", "cmake", "-E", "tar", "cf", path,
                          "--format=zip", "dir"})
                  .status,
              0);
    // Opens the archive anew for each call, as the file changes between calls. An entry that is
    // not found counts as an IOException.
    const auto read = [&] {
        const auto archive = New<ZipArchive>(path);
        const std::optional<ZipEntry> entry = archive->Find("dir/file.txt");
        return entry ? archive->Open(*entry)->ReadToEnd() : throw IOException();
    };
    EXPECT_EQ(read(), content);
    EXPECT_TRUE(New<ZipArchive>(path)->Entries().front().IsFolder());

    const std::string whole = ReadFile(path);
    for (size_t i = 0; i < whole.size(); ++i) {
        std::string damaged = whole;
        // XOR with a nonzero value is certain to change the byte. Damage may go unnoticed where
        // the content stays whole, but wrong content or another kind of exception fails the test.
        damaged[i] ^= 0x55;
        WriteFile(path, damaged);
        try {
            EXPECT_EQ(read(), content) << i;
        } catch (const IOException&) {
            continue;
        }
    }
}

}
}
