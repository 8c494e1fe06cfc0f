/*
 * Opens, changes and reseals a data folder's save by driving the framework's own worker and packer
 * directly. EditSave reads and unpacks the file, lets the callback change the tree, then packs and
 * writes it; ReadSave stops after unpacking. SetSavedLevel and SetSavedBalance change only the
 * tree in memory, so they reach the disk when called inside that callback.
 */
#include "tests/app/root/support/SaveEditing.h"

#include <memory>
#include <stdexcept>

#include "framework/saves/SaveIo.h"
#include "framework/saves/SavePacker.h"
#include "framework/saves/Serialization.h"
#include "platform/json/Json.h"
#include "platform/storage/FileSystem.h"

namespace Granulo::Testing {

void EditSave(const std::filesystem::path& dataFolder, const std::function<void(nlohmann::ordered_json&)>& edit) {
    using namespace Orvane::Saves;
    auto files = std::make_shared<Engine::FileSystem>();
    LocalSaveWorker worker(files, std::make_shared<SaveFolder>(SaveFolder{dataFolder}));
    const SavePacker packer(std::make_shared<SaveKeySettings>(LoadSaveKeySettings()), nullptr);
    Tree tree = Tree::object();
    if (auto bytes = worker.ReadNow()) tree = packer.Unpack(bytes);
    // A save without a header reads as damaged: a new one gets the header a game writes.
    if (!tree.contains("header")) {
        tree["header"]["saveDate"] = Engine::Json::MakeDateTime(std::chrono::sys_days{std::chrono::year{2026} / 1 / 1});
        tree["header"]["serializationVersion"] = LoadSerializationVersion().currentVersion;
    }
    // The header is filled in first, so the callback can still overwrite it; if the callback
    // throws, nothing is written.
    edit(tree);
    if (!worker.WriteNow(packer.Pack(tree))) throw std::runtime_error("cannot write the save in " + dataFolder.string());
}

nlohmann::ordered_json ReadSave(const std::shared_ptr<Engine::IFileSystem>& files, const std::filesystem::path& dataFolder) {
    using namespace Orvane::Saves;
    LocalSaveWorker worker(files, std::make_shared<SaveFolder>(SaveFolder{dataFolder}));
    const SavePacker packer(std::make_shared<SaveKeySettings>(LoadSaveKeySettings()), nullptr);
    const auto bytes = worker.ReadNow();
    // Unlike EditSave, reading treats an absent save as an error instead of an empty tree.
    if (!bytes) throw std::runtime_error("no save in " + dataFolder.string());
    return packer.Unpack(bytes);
}

nlohmann::ordered_json ReadSave(const std::filesystem::path& dataFolder) {
    return ReadSave(std::make_shared<Engine::FileSystem>(), dataFolder);
}

void SetSavedLevel(nlohmann::ordered_json& tree, const std::string& mode, int level) {
    tree["LevelSave" + mode]["Level"] = level;
}

void SetSavedBalance(nlohmann::ordered_json& tree, const std::string& currency, double amount) {
    auto& accounts = tree["WalletSave"]["Accounts"];
    // Indexing above creates absent keys as null, which is not an array yet; any other value that
    // is not an array is replaced too.
    if (!accounts.is_array()) accounts = nlohmann::ordered_json::array();
    for (auto& account : accounts) {
        if (account.value("Currency", "") == currency) {
            // Only the amount changes, so the account's other fields, such as what was spent,
            // stay.
            account["Amount"] = amount;
            return;
        }
    }
    accounts.push_back({{"Currency", currency}, {"Amount", amount}, {"Spent", 0.0}});
}

}  // namespace Granulo::Testing
