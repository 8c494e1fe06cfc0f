/*
 * Feeds damaged saves to the reader and checks that each read ends either in an error without a
 * model or in a model that can be used. The damage ranges from pure noise through single flipped
 * bits to random edits, made both on the encrypted file and on the document beneath the
 * encryption. All tests share the fixture's two saveables and a generator with a fixed seed, so a
 * failure comes back on the next run.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/json/Bson.h"
#include "platform/json/Json.h"
#include "tests/framework/saves/SavesTestSupport.h"

namespace {

using namespace SavesTesting;

// Thousands of read errors stay off the terminal.
struct QuietConsole {
    QuietConsole() { Engine::Log::SetConsoleEnabled(false); }
    ~QuietConsole() { Engine::Log::SetConsoleEnabled(true); }
};

class SaveFuzzTest : public SavesFixture {
protected:
    // As a member it switches the console back on when the test ends, also after a failed
    // assertion.
    QuietConsole quiet;
    SaveFuzzTest() {
        purse.Construct(registry);
        score.Construct(registry);
        purse.state.owner = "Fuzz";
        purse.state.history = {4, 5, 6};
        purse.state.note = "n";
        score.best = 12;
    }
    Purse purse;
    BestScore score;
    std::mt19937 rng{20240301};
};

// Reads must end in a result, never a crash or a hang; a result with a model must be
// safe to apply.
TEST_F(SaveFuzzTest, RandomBytesAreAlwaysCorrupted) {
    for (int i = 0; i < 3000; ++i) {
        // Lengths run from 0 to 199, so inputs shorter than an IV and ones that are not whole
        // blocks come up too.
        Bytes bytes(rng() % 200);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        const auto read = ReadBytes(bytes);
        ASSERT_TRUE(read.HasErrors) << i;
        ASSERT_FALSE(read.Model);
    }
}

// No single damaged bit may load as another state.
TEST_F(SaveFuzzTest, EveryBitFlipOfASaveReadsAsDamagedOrAsTheSameState) {
    const Tree original = parser->ToJson(*saver->CreateSave()->Result);
    const Bytes file = packer->Pack(original);
    clock->Advance(std::chrono::hours(5));  // a reader that stamps its own date shows
    int damaged = 0;
    for (std::size_t bit = 0; bit < file.size() * 8; ++bit) {
        Bytes flipped = file;
        // Bit 13, for example, is byte 1 with mask 32. In CBC a flip inside the IV changes just
        // the same bit of the first plain block, while a later flip garbles its own block and
        // changes one bit in the next.
        flipped[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        const auto read = ReadBytes(flipped);
        if (read.HasErrors) {
            ++damaged;
            continue;
        }
        ASSERT_TRUE(read.Model) << "bit " << bit;
        ASSERT_EQ(parser->ToJson(*read.Model), original) << "bit " << bit << " loads another state";
    }
    // Guards against a reader that never reports damage, which would otherwise pass the loop.
    EXPECT_GT(damaged, 0);
}

TEST_F(SaveFuzzTest, MutatedFilesAndDocumentsReadAsCorruptedOrAsAValidSave) {
    const Tree tree = parser->ToJson(*saver->CreateSave()->Result);
    const Bytes file = packer->Pack(tree);
    const Bytes document = Engine::Bson::Write(tree);
    int corrupted = 0, total = 0;
    const auto check = [&](const Bytes& bytes) {
        const auto read = ReadBytes(bytes);
        ++total;
        if (read.HasErrors) {
            ++corrupted;
            ASSERT_FALSE(read.Model);
            return;
        }
        ASSERT_TRUE(read.Model);
        // Applying the model is part of the check, as values that parse could still fail when
        // loaded. The bytes under test were taken earlier, so the changed state does not affect
        // later rounds.
        saver->LoadFromSave(LocalSaveData(read));
    };
    const auto mutate = [&](Bytes bytes) {
        const int edits = 1 + static_cast<int>(rng() % 4);
        // Cutting at position 0 empties the bytes, and the modulo below would then divide by zero.
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            const std::size_t at = rng() % bytes.size();
            switch (rng() % 4) {
                case 0: bytes[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8)); break;
                case 1: bytes[at] = static_cast<std::uint8_t>(rng()); break;
                case 2: bytes.resize(at); break;
                default: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(rng()));
            }
        }
        return bytes;
    };
    for (int i = 0; i < 2000; ++i) check(mutate(file));
    const int fileCorrupted = corrupted;
    // Damage below the encryption reaches the BSON reader and the record readers.
    const auto key = Engine::Crypto::Pbkdf2HmacSha1(TestKey().keyData, TestKey().salt, 1000, 16);
    const Bytes iv(16, 3);
    for (int i = 0; i < 2000; ++i) {
        Bytes sealed = iv;
        // The mutated document is encrypted correctly with the fixture's key, so decryption
        // succeeds and the damage gets through to the readers.
        const Bytes cipher = Engine::Crypto::Aes128Cbc::Encrypt(key, iv, mutate(document));
        sealed.insert(sealed.end(), cipher.begin(), cipher.end());
        check(sealed);
    }
    EXPECT_GT(fileCorrupted, 1900);  // a damaged cipher block garbles the document
    // More than half of the second 2000 must fail. The others may load, since an edit inside a
    // value, such as a letter of the owner's name, can leave a valid document.
    EXPECT_GT(corrupted, fileCorrupted + 1000);
    EXPECT_EQ(total, 4000);
}

}  // namespace
