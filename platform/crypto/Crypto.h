#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Engine::Crypto {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// Wrong key, IV or input length, bad padding, or a failure inside libcrypto.
// Messages never carry key material.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Padding { Pkcs7, None };

// AES-128 in CBC mode. The key and the IV are 16 bytes each.
class Aes128Cbc {
public:
    static constexpr std::size_t KeySize = 16;
    static constexpr std::size_t BlockSize = 16;

    static Bytes Encrypt(ByteView key, ByteView iv, ByteView plaintext, Padding padding = Padding::Pkcs7);
    // Throws CryptoError when the length is not a whole number of blocks (or zero with
    // PKCS7) or the padding is wrong.
    static Bytes Decrypt(ByteView key, ByteView iv, ByteView ciphertext, Padding padding = Padding::Pkcs7);
};

// PBKDF2 with HMAC-SHA1. iterations >= 1, length >= 1.
Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length);
Bytes Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations, std::size_t length);

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A source of random bytes, so that code drawing IVs can take a fixed one in tests.
class IRandomBytes {
public:
    virtual ~IRandomBytes() = default;
    virtual void Fill(std::span<std::uint8_t> out) = 0;
};

// Cryptographic random bytes from libcrypto (RAND_bytes). Safe from any thread.
class SecureRandomBytes final : public IRandomBytes {
public:
    void Fill(std::span<std::uint8_t> out) override;
};

Bytes RandomBytes(std::size_t count);

}  // namespace Engine::Crypto
