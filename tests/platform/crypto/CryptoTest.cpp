/*
 * Checks key derivation and AES-128 in CBC mode against published vectors, then covers the
 * padding, length and argument rules that those vectors do not reach. Expected bytes are written
 * as hex text and decoded by a small helper. Invalid input must raise CryptoError instead of
 * returning damaged data.
 */
#include "platform/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Engine::Crypto;

// Reads two digits per byte, so "0c60" becomes 0x0c and 0x60. A single digit left at the end is
// ignored, so literals need an even length.
Bytes Hex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

TEST(Pbkdf2HmacSha1, Rfc6070Vectors) {
    struct Case {
        std::string password, salt;
        int iterations;
        const char* expected;
    };
    // The 25-byte result needs a second SHA-1 block, since one block yields 20 bytes. The last row
    // passes explicit lengths because a literal with an embedded zero would otherwise end there.
    const std::vector<Case> cases = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases) {
        const Bytes expected = Hex(c.expected);
        EXPECT_EQ(Pbkdf2HmacSha1(c.password, c.salt, c.iterations, expected.size()), expected)
            << c.password << " / " << c.iterations;
    }
}

TEST(Pbkdf2HmacSha1, RejectsBadArguments) {
    EXPECT_THROW(Pbkdf2HmacSha1("p", "s", 0, 16), CryptoError);
    EXPECT_THROW(Pbkdf2HmacSha1("p", "s", 1, 0), CryptoError);
    // Empty password and salt are valid input, unlike zero iterations or a zero output length.
    EXPECT_EQ(Pbkdf2HmacSha1("", "", 1, 16).size(), 16u);
}

const Bytes NistKey = Hex("2b7e151628aed2a6abf7158809cf4f3c");
const Bytes NistIv = Hex("000102030405060708090a0b0c0d0e0f");
const Bytes NistPlain = Hex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const Bytes NistCipher = Hex(
    "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
    "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");

TEST(Aes128Cbc, NistVectorsWithoutPadding) {
    EXPECT_EQ(Aes128Cbc::Encrypt(NistKey, NistIv, NistPlain, Padding::None), NistCipher);
    EXPECT_EQ(Aes128Cbc::Decrypt(NistKey, NistIv, NistCipher, Padding::None), NistPlain);
}

TEST(Aes128Cbc, Pkcs7RoundTripOfEveryLengthUpToThreeBlocks) {
    // Padding adds between 1 and 16 bytes: lengths 0 and 15 give 16 bytes, 16 gives 32 and 33
    // gives 48.
    for (std::size_t n = 0; n <= 33; ++n) {
        const Bytes plain(NistPlain.begin(), NistPlain.begin() + static_cast<long>(n));
        const Bytes cipher = Aes128Cbc::Encrypt(NistKey, NistIv, plain);
        EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16) << n;
        EXPECT_EQ(Aes128Cbc::Decrypt(NistKey, NistIv, cipher), plain) << n;
    }
    // PKCS7 over whole blocks: the NIST ciphertext followed by one block of padding.
    const Bytes padded = Aes128Cbc::Encrypt(NistKey, NistIv, NistPlain);
    // In CBC a block depends on earlier blocks only, so the padding block added at the end leaves
    // the first 64 bytes as they were.
    EXPECT_TRUE(std::equal(NistCipher.begin(), NistCipher.end(), padded.begin()));
}

TEST(Aes128Cbc, BadPaddingAndLengthsFailClearly) {
    // Last plaintext byte 0x11 is no valid PKCS7 pad length.
    const Bytes badPad = Aes128Cbc::Encrypt(NistKey, NistIv, Bytes(16, 0x11), Padding::None);
    // Encrypting without padding let the 0x11 bytes through unchanged. The default unpadding reads
    // the last one as 17, more than a block can hold.
    EXPECT_THROW(Aes128Cbc::Decrypt(NistKey, NistIv, badPad), CryptoError);
    // Pad bytes that disagree: ... 0x01 0x02.
    Bytes mixed(16, 0x02);
    // The last byte claims two bytes of padding, so the byte before it would have to be 2 as well.
    mixed[14] = 0x01;
    EXPECT_THROW(Aes128Cbc::Decrypt(NistKey, NistIv, Aes128Cbc::Encrypt(NistKey, NistIv, mixed, Padding::None)),
                 CryptoError);

    const Bytes cipher = Aes128Cbc::Encrypt(NistKey, NistIv, Bytes(20, 7));
    // 20 bytes are padded to 32, and dropping one leaves 31, which is not a whole number of
    // blocks.
    const Bytes cut(cipher.begin(), cipher.end() - 1);
    EXPECT_THROW(Aes128Cbc::Decrypt(NistKey, NistIv, cut), CryptoError);
    // Padded ciphertext holds at least one block, even for an empty message, so no bytes at all is
    // an error.
    EXPECT_THROW(Aes128Cbc::Decrypt(NistKey, NistIv, Bytes{}), CryptoError);
    EXPECT_THROW(Aes128Cbc::Encrypt(NistKey, NistIv, Bytes(5), Padding::None), CryptoError);
    EXPECT_THROW(Aes128Cbc::Encrypt(Bytes(15), NistIv, Bytes(5)), CryptoError);
    EXPECT_THROW(Aes128Cbc::Decrypt(NistKey, Bytes(17), cipher), CryptoError);
}

TEST(SecureRandomBytes, FillsFreshBytes) {
    const Bytes a = RandomBytes(32), b = RandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(RandomBytes(0).empty());
}

}  // namespace
