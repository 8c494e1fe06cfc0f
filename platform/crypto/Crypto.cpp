/*
 * Wraps libcrypto's AES-128-CBC, PBKDF2 and random generator, reporting its failures as
 * CryptoError. Encrypt and Decrypt check the data length for their padding mode, then share Run,
 * which checks the key and IV and goes through init, update and final. Sizes are checked or split
 * before they are narrowed to the int lengths libcrypto takes.
 */
#include "platform/crypto/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

namespace Engine::Crypto {
namespace {

// Frees the context on every way out of Run, including a throw from Fail.
struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

// Adds the libcrypto reason (and clears its error queue for this thread).
[[noreturn]] void Fail(const std::string& what) {
    std::string message = "crypto: " + what;
    // A zero code means that libcrypto queued no error, as with a plain length check; the message
    // then stands without a reason.
    if (const unsigned long code = ERR_get_error(); code != 0) {
        char reason[256];
        ERR_error_string_n(code, reason, sizeof reason);
        message += " (";
        message += reason;
        message += ")";
    }
    // Entries left in the queue could appear as the reason for a later, unrelated failure.
    ERR_clear_error();
    throw CryptoError(message);
}

// libcrypto gets bare pointers and reads 16 bytes from each, so the lengths must be checked before
// the init call.
void CheckKeyAndIv(ByteView key, ByteView iv) {
    if (key.size() != Aes128Cbc::KeySize) Fail("AES-128 key must be 16 bytes, got " + std::to_string(key.size()));
    if (iv.size() != Aes128Cbc::BlockSize) Fail("AES-CBC IV must be 16 bytes, got " + std::to_string(iv.size()));
}

Bytes Run(bool encrypt, ByteView key, ByteView iv, ByteView input, Padding padding) {
    CheckKeyAndIv(key, iv);
    // Leaves room for one more block, so that the output length fits in an int as well.
    if (input.size() > static_cast<std::size_t>(INT_MAX - Aes128Cbc::BlockSize)) Fail("input too large");
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) Fail("cannot create a cipher context");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        Fail("cannot set up AES-128-CBC");
    }
    // libcrypto pads by default, so None has to switch it off.
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding == Padding::Pkcs7 ? 1 : 0);

    // PKCS7 adds 1 to 16 bytes: 20 bytes become 32, and 16 also become 32. One spare block covers
    // both.
    Bytes out(input.size() + Aes128Cbc::BlockSize);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
        Fail(encrypt ? "encryption failed" : "decryption failed");
    }
    int last = 0;
    // When encrypting, this writes the padded last block; when decrypting, it checks and strips
    // the padding.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        Fail(encrypt ? "encryption failed" : "bad padding");
    }
    // Decrypting 32 bytes that hold 20 of plaintext allocates 48 and shrinks to 20 here.
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

}  // namespace

Bytes Aes128Cbc::Encrypt(ByteView key, ByteView iv, ByteView plaintext, Padding padding) {
    if (padding == Padding::None && plaintext.size() % BlockSize != 0) {
        Fail("unpadded plaintext must be a whole number of 16-byte blocks");
    }
    return Run(true, key, iv, plaintext, padding);
}

Bytes Aes128Cbc::Decrypt(ByteView key, ByteView iv, ByteView ciphertext, Padding padding) {
    // Even an empty plaintext gains a full block under PKCS7, so empty ciphertext is refused in
    // that mode only.
    if (ciphertext.size() % BlockSize != 0 || (padding == Padding::Pkcs7 && ciphertext.empty())) {
        Fail("ciphertext of " + std::to_string(ciphertext.size()) + " bytes is not a whole number of 16-byte blocks");
    }
    return Run(false, key, iv, ciphertext, padding);
}

Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length) {
    if (iterations < 1) Fail("PBKDF2 needs at least one iteration");
    if (length < 1 || length > static_cast<std::size_t>(INT_MAX)) Fail("PBKDF2 output length out of range");
    if (password.size() > static_cast<std::size_t>(INT_MAX) || salt.size() > static_cast<std::size_t>(INT_MAX)) {
        Fail("PBKDF2 input too large");
    }
    Bytes out(length);
    // A non-null pointer even for an empty password.
    static const char empty = 0;
    const char* pass = password.empty() ? &empty : reinterpret_cast<const char*>(password.data());
    if (PKCS5_PBKDF2_HMAC_SHA1(pass, static_cast<int>(password.size()), salt.empty() ? reinterpret_cast<const unsigned char*>(&empty) : salt.data(),
                               static_cast<int>(salt.size()), iterations, static_cast<int>(length), out.data()) != 1) {
        Fail("PBKDF2 failed");
    }
    return out;
}

Bytes Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations, std::size_t length) {
    return Pbkdf2HmacSha1(AsBytes(password), AsBytes(salt), iterations, length);
}

void SecureRandomBytes::Fill(std::span<std::uint8_t> out) {
    while (!out.empty()) {
        // RAND_bytes takes an int count, so a larger buffer is filled in pieces.
        const std::size_t chunk = std::min<std::size_t>(out.size(), INT_MAX);
        if (RAND_bytes(out.data(), static_cast<int>(chunk)) != 1) Fail("no cryptographic random bytes available");
        out = out.subspan(chunk);
    }
}

Bytes RandomBytes(std::size_t count) {
    Bytes out(count);
    SecureRandomBytes().Fill(out);
    return out;
}

}  // namespace Engine::Crypto
