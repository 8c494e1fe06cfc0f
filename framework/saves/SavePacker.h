#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "framework/saves/SaveRecord.h"
#include "framework/saves/Serialization.h"
#include "platform/crypto/Crypto.h"
#include "platform/di/Container.h"

namespace Orvane::Saves {

using Bytes = std::vector<std::uint8_t>;

// Bytes of the save file <-> the JSON tree.
class ISavePacker {
public:
    virtual ~ISavePacker() = default;
    // Null bytes give a null tree. Throws on anything that is not one sealed document.
    virtual Tree Unpack(const std::optional<Bytes>& bytes) const = 0;
    virtual Bytes Pack(const Tree& tree) const = 0;
};

// A fresh 16-byte IV, then AES-128-CBC (PKCS7) of the tree's BSON document, under a key
// derived once with PBKDF2-HMAC-SHA1 (1000 rounds) from the key settings.
// Thread-safe once constructed.
class SavePacker final : public ISavePacker {
public:
    static constexpr int Iterations = 1000;
    static constexpr int EncKeySize = 128;

    using Inject = Engine::Di::Deps<SaveKeySettings, Engine::Di::Optional<Engine::Crypto::IRandomBytes>>;
    // Without a random source the cryptographic one is used.
    SavePacker(std::shared_ptr<SaveKeySettings> keySettings, std::shared_ptr<Engine::Crypto::IRandomBytes> random);

    Tree Unpack(const std::optional<Bytes>& bytes) const override;
    Bytes Pack(const Tree& tree) const override;

private:
    Engine::Crypto::Bytes key_;
    std::shared_ptr<Engine::Crypto::IRandomBytes> random_;
};

}  // namespace Orvane::Saves
