/*
 * Converts byte strings between encodings with OpenSSL and zlib, and holds no state between calls.
 * The Base64 and gzip functions give the library more room than the result needs, then cut the
 * string to the length that was produced.
 */
#include "platform/runtime/io/codecs.h"

#include "platform/runtime/errors.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#define ZLIB_CONST
#include <zlib.h>

#include <memory>

namespace qx::Codecs {

namespace {

constexpr size_t longestUnpacked = size_t{1} << 30;

unsigned char* Writable(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

const unsigned char* Readable(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}

std::string ToBase64(std::string_view bytes) {
    // EVP_EncodeBlock ends its text with a zero byte, hence the extra one: 5 bytes need 8 + 1, and
    // the resize cuts that to 8.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Writable(text), Readable(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::string FromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    const size_t padding = digits.size() - std::min(digits.find('='), digits.size());
    std::string bytes(digits.size(), '\0');
    const int length = EVP_DecodeBlock(Writable(bytes), Readable(digits), static_cast<int>(digits.size()));
    // EVP_DecodeBlock takes padding as zero bits and gives 3 bytes for every 4 digits, so padding
    // is checked and taken off here: "QUI=" decodes to 3 bytes and is cut to 2. Its -1 for bad
    // digits becomes a huge size_t, which matches no length.
    if (digits.size() % 4 != 0 || padding > 2 || (padding > 0 && digits.back() != '=') ||
        static_cast<size_t>(length) != digits.size() / 4 * 3)
        throw FormatException("The text is not Base64.");
    bytes.resize(length - padding);
    return bytes;
}

std::string Md5(std::string_view bytes) {
    std::array<unsigned char, 16> digest{};
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr))
        throw NotSupportedException("MD5 is not available.");
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string Gunzip(std::string_view bytes) {
    z_stream stream{.next_in = Readable(bytes), .avail_in = static_cast<uInt>(bytes.size())};
    // The added 16 makes zlib expect a gzip header and trailer.
    if (inflateInit2(&stream, MAX_WBITS + 16) != Z_OK)
        throw OutOfMemoryException();
    const std::unique_ptr<z_stream, int (*)(z_stream*)> cleanUp(&stream, inflateEnd);
    std::string result;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        if (result.size() >= longestUnpacked)
            throw OutOfMemoryException();
        // Growing may move the string, so next_out is set again from total_out in each round. When
        // the input ends early, the next round makes no progress and inflate returns Z_BUF_ERROR,
        // which raises below.
        result.resize(std::max<size_t>(2 * stream.total_out, 16384));
        stream.next_out = Writable(result) + stream.total_out;
        stream.avail_out = static_cast<uInt>(result.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            throw FormatException("The bytes are not a whole gzip stream.");
    }
    result.resize(stream.total_out);
    return result;
}

std::string PercentEscape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const bool stays = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           std::string_view("-_.~!*'()").find(c) != std::string_view::npos;
        // Without the cast, bytes from 0x80 up would print as negative numbers where char is
        // signed.
        escaped += stays ? std::string(1, c) : fmt::format("%{:02X}", static_cast<uint8_t>(c));
    }
    return escaped;
}

}
