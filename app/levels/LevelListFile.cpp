/*
 * Reads a level list into an editable record and writes it back with as few text changes as
 * possible. FromText keeps the parsed JSON next to the record, Writer turns the current record
 * into fresh JSON, and Merge lays that over the kept copy. Text can therefore be called at any
 * time after edits to the settings, and Save writes what it returns. Objects keep their member
 * order because the JSON type is the ordered one.
 */
#include "app/levels/LevelListFile.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/settings/Settings.h"

namespace Veltro::Granulo::Authoring {

namespace {

using Json = nlohmann::ordered_json;

// A float written as the shortest decimal that reads back as the same float.
double Shortest(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return value;
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

// Lets ToJson recognise a vector of any element type at compile time.
template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};

// The visitor that turns a record into JSON in its members' order.
class Writer {
public:
    // Keeps a reference, so the JSON object must outlive the writer that fills it.
    explicit Writer(Json& object) : object_(object) {}

    template <class T>
    void operator()(std::string_view name, T& member) {
        // A record calls this from its Visit for a member, so the order of the calls there sets
        // the order in the file.
        object_[std::string(name)] = ToJson(member);
    }

    template <class T>
    static Json ToJson(T& value) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, double> ||
                      std::is_same_v<T, std::string>) {
            return Json(value);
        } else if constexpr (std::is_same_v<T, float>) {
            return Json(Shortest(value));
        } else if constexpr (std::is_enum_v<T>) {
            if constexpr (Engine::SettingsDetail::NamedEnum<T>) {
                for (const auto& [v, name] : Engine::EnumNames<T>::values)
                    if (v == value) return Json(std::string(name));
            }
            // An enum without names, or a value missing from its name table, is written as its
            // number and so is not lost.
            return Json(static_cast<long long>(value));
        } else if constexpr (IsList<T>::value) {
            Json list = Json::array();
            for (auto& item : value) list.push_back(ToJson(item));
            return list;
        } else {
            // Whatever is left must be a record with a Visit method; a nested writer fills its
            // object, and records inside it recurse the same way.
            Json object = Json::object();
            Writer nested(object);
            value.Visit(nested);
            return object;
        }
    }

private:
    Json& object_;
};

// The fresh value, spelled as the old one where they are equal.
Json Merge(const Json& old, const Json& fresh) {
    // Compares by value, so a whole number in the file stays one: old 2 and fresh 2.0 are equal,
    // and 2 is written again instead of 2.0.
    if (old.is_number() && fresh.is_number()) return old.get<double>() == fresh.get<double>() ? old : fresh;
    if (old.is_array() && fresh.is_array()) {
        Json list = Json::array();
        // Entries are paired by position. Entries past the old length are taken fresh, and a
        // shorter fresh list drops the old tail.
        for (std::size_t i = 0; i < fresh.size(); ++i) list.push_back(i < old.size() ? Merge(old[i], fresh[i]) : fresh[i]);
        return list;
    }
    if (old.is_object() && fresh.is_object()) {
        Json object = Json::object();
        // Members follow the fresh record's order; members found only in the old object are added
        // after them.
        for (const auto& [key, value] : fresh.items()) object[key] = old.contains(key) ? Merge(old[key], value) : value;
        // Members the record does not read stay, unless the object became another kind.
        const bool sameKind = !old.contains("type") || !fresh.contains("type") || old["type"] == fresh["type"];
        if (sameKind)
            for (const auto& [key, value] : old.items())
                if (!object.contains(key)) object[key] = value;
        return object;
    }
    return fresh;
}

}  // namespace

struct AlphaLevelListFile::Original {
    Json root;
};

AlphaLevelListFile::AlphaLevelListFile(std::unique_ptr<Original> original) : original_(std::move(original)) {}
// Defined here, where Original is complete, because destroying the unique_ptr needs the full type.
AlphaLevelListFile::AlphaLevelListFile(AlphaLevelListFile&&) noexcept = default;
AlphaLevelListFile& AlphaLevelListFile::operator=(AlphaLevelListFile&&) noexcept = default;
AlphaLevelListFile::~AlphaLevelListFile() = default;

AlphaLevelListFile AlphaLevelListFile::FromText(const std::string& text, std::string name) {
    auto original = std::make_unique<Original>();
    AlphaLevelBasedSettings settings;
    // Runs before the plain parse, so a bad file is reported with its name through SettingsError.
    Engine::ReadSettingsText(text, name, settings);  // throws SettingsError naming the member
    original->root = Json::parse(text);
    AlphaLevelListFile file(std::move(original));
    file.settings = std::move(settings);
    return file;
}

AlphaLevelListFile AlphaLevelListFile::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Engine::SettingsError(path.string() + ": can not be read");
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(text.str(), path.string());
}

std::string AlphaLevelListFile::Text() {
    // The kept copy is not changed, so later calls still compare with the text as it was loaded.
    return Merge(original_->root, Writer::ToJson(settings)).dump(2) + "\n";
}

void AlphaLevelListFile::Save(const std::filesystem::path& path) {
    const std::string text = Text();
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing before the test brings out errors of buffered writes, such as a full disk,
        // while the old file is still in place. The enclosing block then closes the stream before
        // the rename.
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error(path.string() + ": can not be written");
        }
    }
    std::filesystem::rename(temporary, path);
}

}  // namespace Veltro::Granulo::Authoring

namespace Veltro::Granulo::Authoring {

// Written without Merge, so it shows the record's own spelling and no members the record does not
// know.
std::string LevelText(LevelBased::LevelConfig<AlphaLevelData>& level) { return Writer::ToJson(level).dump(2) + "\n"; }

}  // namespace Veltro::Granulo::Authoring
