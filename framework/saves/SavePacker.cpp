/*
 * Seals a JSON tree into save bytes and opens it again. The key is derived once at construction
 * and afterwards only read. Unpack checks the length before it decrypts, and looks for a repeated
 * header before the tree is built, because the tree could no longer show it.
 */
#include "framework/saves/SavePacker.h"

#include <bson/bson.h>

#include <cstring>

#include "platform/json/Bson.h"
#include "platform/json/Json.h"

namespace Orvane::Saves {
namespace {

constexpr std::size_t IvSize = Engine::Crypto::Aes128Cbc::BlockSize;

// The tree of a BSON document holds one member per name, so a repeated header would be
// merged away: look for it in the document itself.
void RejectDuplicateHeader(const Bytes& document) {
    bson_iter_t iter;
    if (!bson_iter_init_from_data(&iter, document.data(), document.size())) return;  // Bson::Read reports it
    int headers = 0;
    while (bson_iter_next(&iter)) {
        // The iterator does not descend, so a "header" nested inside a record is not counted.
        if (std::strcmp(bson_iter_key(&iter), "header") == 0 && ++headers > 1)
            throw SaveFormatError("Duplicate header in save file");
    }
}

}  // namespace

SavePacker::SavePacker(std::shared_ptr<SaveKeySettings> keySettings,
                       std::shared_ptr<Engine::Crypto::IRandomBytes> random)
    : random_(random ? std::move(random) : std::make_shared<Engine::Crypto::SecureRandomBytes>()) {
    keySettings->Validate();
    // EncKeySize is in bits: 128 / 8 asks for a 16-byte key.
    key_ = Engine::Crypto::Pbkdf2HmacSha1(keySettings->keyData, keySettings->salt, Iterations, EncKeySize / 8);
}

Bytes SavePacker::Pack(const Tree& tree) const {
    const Bytes document = Engine::Bson::Write(tree);
    Bytes out(IvSize);
    random_->Fill(out);
    // At this point out holds just the IV, so it serves both as the cipher's IV and as the start
    // of the result.
    const Bytes cipher = Engine::Crypto::Aes128Cbc::Encrypt(key_, out, document);
    out.insert(out.end(), cipher.begin(), cipher.end());
    return out;
}

Tree SavePacker::Unpack(const std::optional<Bytes>& bytes) const {
    if (!bytes) return Tree();
    // PKCS7 always pads, so the least is the IV plus one block: 32 and 48 bytes pass, 16 and 40
    // throw. Testing the minimum first keeps the unsigned subtraction from wrapping.
    if (bytes->size() < IvSize + Engine::Crypto::Aes128Cbc::BlockSize ||
        (bytes->size() - IvSize) % Engine::Crypto::Aes128Cbc::BlockSize != 0)
        throw SaveFormatError("Save file has a wrong length (" + std::to_string(bytes->size()) + " bytes)");
    const Engine::Crypto::ByteView all(*bytes);
    const Bytes document = Engine::Crypto::Aes128Cbc::Decrypt(key_, all.first(IvSize), all.subspan(IvSize));
    RejectDuplicateHeader(document);
    return Engine::Bson::Read(document);
}

}  // namespace Orvane::Saves
