/*
 * Checks the save file format and the way back from bytes to game state. Registered saveables
 * become a model, the parser turns it into a tree, and the packer writes that as BSON, encrypts it
 * and puts the IV in front. Reading runs the other way through the version converters and ends in
 * a model or an error, never both. Some tests build files by hand from the crypto and BSON parts,
 * so the format is checked apart from the packer. The last test covers the key settings.
 */
#include <gtest/gtest.h>

#include "platform/crypto/Crypto.h"
#include "platform/json/Bson.h"
#include "platform/json/Json.h"
#include "tests/framework/saves/SavesTestSupport.h"

namespace {

using namespace SavesTesting;
using Engine::Json::MakeDateTime;
using std::chrono::sys_days;
using namespace std::chrono_literals;

const auto Day = sys_days{std::chrono::year{2024} / 3 / 1};

class SaveFileTest : public SavesFixture {
protected:
    // The order of these calls is the order of the records in the file.
    SaveFileTest() {
        purse.Construct(registry);
        score.Construct(registry);
    }

    // A save of both saveables, made now.
    std::shared_ptr<const SaveModel> MakeSave() {
        purse.state.coins = 42;
        purse.state.owner = "Ann";
        purse.state.history = {1, 2, 3};
        purse.state.note = "hi";
        purse.state.tier = Tier::Gold;
        purse.state.lastGift = Day + 90min;
        score.best = 900;
        score.games = 3;
        // The header takes its date from this clock, so every save made here is stamped Day.
        clock->SetUtcNow(Day);
        return saver->CreateSave()->Result;
    }

    Purse purse;
    BestScore score;
};

TEST_F(SaveFileTest, FileIsIvThenAesCbcOfTheBsonTreeInRegistrationOrder) {
    // The key of the game's settings, as a reader outside this code would derive it.
    auto key = std::make_shared<SaveKeySettings>(LoadSaveKeySettings([](const char*) { return std::nullopt; }));
    SavePacker realPacker(key, random);
    const Bytes file = realPacker.Pack(parser->ToJson(*MakeSave()));

    ASSERT_GT(file.size(), 16u);
    // After the 16-byte IV come whole AES blocks, as CBC with padding requires.
    EXPECT_EQ((file.size() - 16) % 16, 0u);
    const Bytes iv(file.begin(), file.begin() + 16);
    // The fixture's random source is predictable, so the first IV is known exactly.
    EXPECT_EQ(iv, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));

    // 1000 rounds and a 16-byte result for AES-128. Changing either number in the packer makes
    // existing files unreadable, and this test fail.
    const auto derived = Engine::Crypto::Pbkdf2HmacSha1(key->keyData, key->salt, 1000, 16);
    const Bytes plain = Engine::Crypto::Aes128Cbc::Decrypt(derived, iv, Engine::Crypto::ByteView(file).subspan(16));
    const Tree tree = Engine::Bson::Read(plain);

    // Dates are milliseconds since 1970: 1709251200000 is Day, and the gift is 90 min or 5400000
    // ms later. The enum is stored by name, not by number.
    const Tree expected = Tree::parse(R"({
        "header": {"saveDate": {"$date": 1709251200000}, "serializationVersion": 1},
        "WalletSave": {"Coins": 42, "Owner": "Ann", "History": [1, 2, 3], "Note": "hi", "Tier": "Gold",
                       "LastGift": {"$date": 1709256600000}},
        "ScoreSave": {"Best": 900, "Games": 3}
    })");
    // Texts are compared, so a 42 written as 42.0 would fail as well.
    EXPECT_EQ(tree.dump(), expected.dump());
}

TEST_F(SaveFileTest, TwoWritesDifferButReadBackToTheSameTree) {
    const auto model = MakeSave();
    const Bytes a = packer->Pack(parser->ToJson(*model));
    const Bytes b = packer->Pack(parser->ToJson(*model));
    // Each Pack draws a new IV, which changes all the cipher blocks after it. Unpack takes the IV
    // from the file, so both still open.
    EXPECT_NE(a, b);
    EXPECT_EQ(packer->Unpack(a), packer->Unpack(b));
    EXPECT_EQ(packer->Unpack(a), parser->ToJson(*model));
}

TEST_F(SaveFileTest, ReadBackRestoresEveryMember) {
    const auto read = ReadBytes(packer->Pack(parser->ToJson(*MakeSave())));
    ASSERT_FALSE(read.HasErrors);
    ASSERT_TRUE(read.Model);
    EXPECT_EQ(read.Model->TimeStamp(), Day);
    Purse other("WalletSave");
    // Cleared first, so the values checked below can only come from the file.
    purse.state = {};
    score.best = 0;
    saver->LoadFromSave(LocalSaveData(read));
    EXPECT_EQ(purse.state.coins, 42);
    EXPECT_EQ(purse.state.owner, "Ann");
    EXPECT_EQ(purse.state.history, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(purse.state.note, "hi");
    EXPECT_EQ(purse.state.tier, Tier::Gold);
    EXPECT_EQ(purse.state.lastGift, Day + 90min);
    EXPECT_EQ(score.best, 900);
}

TEST_F(SaveFileTest, NullMembersAreLeftOut) {
    // An unset optional produces no member at all, not a null one.
    purse.state.note.reset();
    const Tree tree = parser->ToJson(*saver->CreateSave()->Result);
    EXPECT_FALSE(tree["WalletSave"].contains("Note"));
}

TEST_F(SaveFileTest, DuplicateHeaderIsCorrupted) {
    // BSON built by hand: two "header" members; the JSON tree could not hold them.
    const Bytes header = Engine::Bson::Write(Tree::parse(R"({"x": {"serializationVersion": 1}})"));
    // Element bytes of "x": type, "x\0", sub-document.
    const Bytes element(header.begin() + 4, header.end() - 1);
    Bytes renamed;
    const std::string name = "header";
    renamed.push_back(element[0]);
    renamed.insert(renamed.end(), name.begin(), name.end());
    // Skips the type byte and the letter x but keeps the zero that ends the name, which now ends
    // "header".
    renamed.insert(renamed.end(), element.begin() + 2, element.end());
    Bytes body;
    body.insert(body.end(), renamed.begin(), renamed.end());
    body.insert(body.end(), renamed.begin(), renamed.end());
    // Room for the length, which is known only once the closing zero has been added, as it counts
    // itself and that zero.
    Bytes document(4);
    document.insert(document.end(), body.begin(), body.end());
    document.push_back(0);
    const auto size = static_cast<std::uint32_t>(document.size());
    // Lowest byte first: a size of 300 would be written as 44, 1, 0, 0.
    for (int i = 0; i < 4; ++i) document[i] = static_cast<std::uint8_t>(size >> (8 * i));

    // Encrypted with the fixture's own key, so the file decrypts cleanly and the error can only
    // come from the repeated header.
    const auto derived = Engine::Crypto::Pbkdf2HmacSha1(TestKey().keyData, TestKey().salt, 1000, 16);
    const Bytes iv(16, 7);
    Bytes file = iv;
    const Bytes cipher = Engine::Crypto::Aes128Cbc::Encrypt(derived, iv, document);
    file.insert(file.end(), cipher.begin(), cipher.end());

    LogCapture log;
    const auto read = ReadBytes(file);
    EXPECT_TRUE(read.HasErrors);
    EXPECT_FALSE(read.Model);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Error while processing save by test: Duplicate header in save file"));
}

TEST_F(SaveFileTest, UnknownIdsAreSkippedAndATreeWithoutHeaderIsStampedNow) {
    clock->SetUtcNow(Day + 5min);
    // No saveable is registered as "Gone", so its record is dropped without failing the read. The
    // header lacks a version and is accepted too.
    const auto read = ReadTree(Tree::parse(R"({"header": {"saveDate": {"$date": 0}}, "Gone": {"x": 1}, "ScoreSave": {"Best": 5}})"));
    ASSERT_TRUE(read.Model);
    EXPECT_EQ(read.Model->Records().size(), 1u);
    EXPECT_EQ(read.Model->Records()[0].first, "ScoreSave");
    // A tree left without header (by a version drop) gets a fresh one.
    const auto model = parser->FromJson(Tree::parse(R"({"ScoreSave": {"Best": 5}})"));
    EXPECT_EQ(model->TimeStamp(), Day + 5min);
    EXPECT_EQ(model->Header.Version, version->currentVersion);
}

TEST_F(SaveFileTest, VersionConversion) {
    struct Case {
        const char* name;
        int current, minimum;
        Tree version;  // of the file
        std::size_t records;
    };
    // A file is dropped when its version is below the minimum: 1 < 2 leaves no records. Version 5
    // with a current version of 1 is kept, so a newer file alone is no reason to drop it.
    const Case cases[] = {
        {"current", 2, 2, 2, 1},
        {"older than minimum is dropped", 3, 2, 1, 0},
        {"text version counts as its number", 3, 2, "1", 0},
        {"newer build keeps its records", 1, 1, 5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        version->currentVersion = c.current;
        version->minimumVersion = c.minimum;
        // The minimum is fixed when the converter is made, so each case needs its own converter
        // and pipeline.
        auto conv = std::make_shared<SaveConverter>();
        conv->AddConverter(std::make_shared<DropOlderSavesConverter>(c.minimum));
        SavePipeline p(packer, conv, parser);
        Tree tree = Tree::object();
        tree["header"] = {{"saveDate", MakeDateTime(Day)}, {"serializationVersion", c.version}};
        tree["ScoreSave"] = {{"Best", 5}};
        // An hour after the date in the file, so a fresh header can be told from the one that was
        // read.
        clock->SetUtcNow(Day + 1h);
        const auto read = p.Parse(packer->Pack(tree), "test");
        ASSERT_TRUE(read.Model);
        EXPECT_EQ(read.Model->Records().size(), c.records);
        if (c.records == 0) {
            // Dropping takes the header away with the records, and the parser then stamps a new
            // one with the clock's time and the current version.
            EXPECT_EQ(read.Model->TimeStamp(), Day + 1h);  // fresh header
            EXPECT_EQ(read.Model->Header.Version, c.current);
        }
    }
}

TEST_F(SaveFileTest, ConvertersRunByGoalVersionAndRewriteTheVersionAsText) {
    SaveConverter conv;
    // Added with the higher goal first, to show that the order of adding does not decide the order
    // of running.
    conv.AddConverter(std::make_shared<SaveFromNewVersionConverter>(3));  // goal 4
    conv.AddConverter(std::make_shared<DropOlderSavesConverter>(2));      // goal 2
    LogCapture log;
    Tree tree = Tree::parse(R"({"header": {"serializationVersion": 9}, "A": {}})");
    tree = conv.ConvertToLatest(tree);
    // Version 9 comes out as the text "4", with the header kept and record A gone. Such text
    // versions are why the reader has to accept a version in quotes.
    EXPECT_EQ(tree.dump(), R"({"header":{"serializationVersion":"4"}})");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Message,
                        "Using <color=yellow>SaveFromNewVersionConverter</color> to convert save into <color=green>4</color> version"));
    EXPECT_TRUE(conv.ConvertToLatest(Tree()).is_null());
}

TEST_F(SaveFileTest, BadFilesReadAsCorrupted) {
    const Bytes good = packer->Pack(parser->ToJson(*MakeSave()));
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes flipped = good;
    // One changed byte garbles the whole last plain block, which also holds the padding.
    flipped.back() ^= 0x55;
    Bytes otherKey;
    {
        SaveKeySettings key = TestKey();
        // Only the salt differs, which is enough to derive another key.
        key.salt = "SALTSALT";
        otherKey = SavePacker(std::make_shared<SaveKeySettings>(key), random).Pack(parser->ToJson(*MakeSave()));
    }
    // The first six fail at or before decryption. The rest are packed with the right key, so they
    // decrypt well and must be caught by the checks on the tree and its values. The two extreme
    // dates are numbers that fit 64 bits as milliseconds but not the clock's range.
    const Case cases[] = {
        {"empty", {}},
        {"shorter than an IV", Bytes(good.begin(), good.begin() + 10)},
        {"IV only", Bytes(good.begin(), good.begin() + 16)},
        {"not whole blocks", Bytes(good.begin(), good.end() - 3)},
        {"last block damaged", flipped},
        {"other key", otherKey},
        {"not an object record", packer->Pack(Tree::parse(R"({"header": {}, "ScoreSave": 5})"))},
        {"wrong member kind", packer->Pack(Tree::parse(R"({"header": {}, "ScoreSave": {"Best": "many"}})"))},
        {"no header", packer->Pack(Tree::parse(R"({"ScoreSave": {"Best": 5}})"))},
        {"header date not a date", packer->Pack(Tree::parse(R"({"header": {"saveDate": 5}})"))},
        {"header date past the clock",
         packer->Pack(Tree::parse(R"({"header": {"saveDate": {"$date": 9223372036854775807}}})"))},
        {"record date before the clock",
         packer->Pack(Tree::parse(R"({"header": {}, "WalletSave": {"LastGift": {"$date": -9223372036854775807}}})"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so an error logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        const auto read = ReadBytes(c.bytes);
        EXPECT_TRUE(read.HasErrors);
        EXPECT_FALSE(read.Model);
        EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Error while processing save by test: "));
    }
    // A missing file is an empty result and not an error, as on a first start.
    EXPECT_TRUE(pipeline->Parse(std::nullopt, "test").IsEmpty());
    EXPECT_FALSE(pipeline->Parse(std::nullopt, "test").HasErrors);
}

TEST(SaveKeySettingsTest, EnvironmentOverridesAndBadValuesAreRefusedWithoutShowingThem) {
    const auto none = [](const char*) -> std::optional<std::string> { return std::nullopt; };
    const auto fromAssets = LoadSaveKeySettings(none);
    EXPECT_NO_THROW(fromAssets.Validate());

    const auto overridden = LoadSaveKeySettings([](const char* name) -> std::optional<std::string> {
        if (std::string(name) == SaveKeySettings::SaltVariable) return "12345678";
        return std::nullopt;
    });
    EXPECT_EQ(overridden.salt, "12345678");
    // Overriding one value leaves the other as it was in the assets.
    EXPECT_EQ(overridden.keyData, fromAssets.keyData);

    try {
        LoadSaveKeySettings([](const char* name) -> std::optional<std::string> {
            if (std::string(name) == SaveKeySettings::KeyDataVariable) return "short-secret";
            return std::nullopt;
        });
        FAIL() << "a short key was accepted";
    } catch (const std::invalid_argument& e) {
        // The message has to name the field at fault but must not repeat its value, which would
        // put key material into logs.
        EXPECT_NE(std::string(e.what()).find("keyData"), std::string::npos);
        EXPECT_EQ(std::string(e.what()).find("short-secret"), std::string::npos);
    }
    SaveKeySettings tab = TestKey();
    // The finished salt has 8 characters, the same length as the one accepted above, so only the
    // tab can be the reason for refusing it.
    tab.salt = "salt\tsa";
    tab.salt += "l";
    EXPECT_THROW(tab.Validate(), std::invalid_argument);
}

}  // namespace
