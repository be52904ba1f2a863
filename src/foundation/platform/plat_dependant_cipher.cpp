/*
 * Encrypts and decrypts posted data with OpenSSL's AES in CBC mode. Both public calls go through
 * `Transform`, which asks the connections for the key, picks the AES variant by the key's length
 * and builds the start vector from token and sequence number. Both sides must therefore use the
 * same key, token and number, or the data will not decrypt to what was sent.
 */
#include "foundation/connections.h"
#include "foundation/platform/plat_dependant.h"

#include <openssl/err.h>
#include <openssl/evp.h>

namespace qx::Quarrix::PlatExt {

namespace {

QX_EXCEPTION(CryptographicException, Exception, "System.Security.CryptographicException", "The cipher failed.");

constexpr int blockSize = 16;

/// The servers step through the sequence number four bits at a time, not eight.
std::array<uint8_t, blockSize> InitialisationVector(std::string_view token, uint64_t sequence) {
    std::array<uint8_t, blockSize> vector{};
    // Neighbouring bytes share four bits of the number. With an empty token, 0x1234 gives 0x34,
    // 0x23, 0x12, 0x01 and then zeros. Token bytes past the sixteenth play no part, and the
    // largest shift is 60, within the 64 bits.
    for (size_t i = 0; i < vector.size(); ++i)
        vector[i] = static_cast<uint8_t>((i < token.size() ? token[i] : 0) ^ (sequence >> 4 * i));
    return vector;
}

const EVP_CIPHER* CipherFor(std::string_view key) {
    switch (key.size()) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        throw CryptographicException("The key must be 16, 24 or 32 bytes long.");
    }
}

Bytes Transform(const Bytes& data, std::string_view token, uint64_t sequence, bool encrypts) {
    const auto& keySource = Foundation::TheConnections().cipherKey;
    const std::string key = keySource ? keySource() : "";
    if (key.empty())
        return nullptr;

    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes become 32, and 16 become
    // 32 as well.
    std::vector<uint8_t> result(data.Items().size() + blockSize);
    int length = 0;
    int lastLength = 0;
    if (!context ||
        !EVP_CipherInit(context.get(), CipherFor(key), reinterpret_cast<const uint8_t*>(key.data()),
                        InitialisationVector(token, sequence).data(), encrypts) ||
        !EVP_CipherUpdate(context.get(), result.data(), &length, data.Items().data(), data.Length()) ||
        !EVP_CipherFinal(context.get(), result.data() + length, &lastLength)) {
        // OpenSSL keeps its errors in a queue per thread; entries left there could be taken for
        // the failure of a later, unrelated call.
        ERR_clear_error();
        throw CryptographicException("The data has a bad length or padding.");
    }
    result.resize(length + lastLength);
    return Bytes(std::move(result));
}

}

Bytes PlatDependant::EncryptPostData(const Bytes& data, std::string_view token, uint64_t seq) {
    return Transform(data, token, seq, true);
}

Bytes PlatDependant::DecryptPostData(const Bytes& data, std::string_view token, uint64_t seq) {
    return Transform(data, token, seq, false);
}

}
