/*
 * Translates between the JSON tree and the save model. Reading walks the members once: the header
 * replaces the model's default one, and each registered id is handed to its type's read function,
 * whose errors pass to the caller. Writing puts the header first and then lets each record fill
 * its own member.
 */
#include "framework/saves/SaveParser.h"

#include <charconv>

#include "platform/json/Json.h"

namespace Orvane::Saves {

SaveParser::SaveParser(std::shared_ptr<ISaveablesRegistry> registry, std::shared_ptr<Engine::IClock> clock,
                       std::shared_ptr<SerializationVersion> version)
    : registry_(std::move(registry)), clock_(std::move(clock)), version_(std::move(version)) {}

int SaveParser::ReadVersion(const Tree& value) {
    long long number = 0;
    // The range test comes before the cast, so a number too large for int is refused, not
    // truncated.
    if (RecordJson::ReadInteger(value, number) && number >= INT32_MIN && number <= INT32_MAX)
        return static_cast<int>(number);
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        int parsed = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // The whole text must be the number: "12" gives 12, while "12a", " 12" and an empty text
        // fall through to the throw.
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return parsed;
    }
    throw SaveFormatError("Save header holds no serialization version");
}

std::shared_ptr<const SaveModel> SaveParser::FromJson(const Tree& tree) const {
    if (!tree.is_object()) throw SaveFormatError("Save is not a JSON object");
    auto model = std::make_shared<SaveModel>(SerializationHeader{clock_->UtcNow(), version_->currentVersion});
    const auto& types = registry_->SaveablesTypes();
    for (const auto& [name, value] : tree.items()) {
        if (name == "header") {
            if (!value.is_object()) throw SaveFormatError("Save header is not an object");
            // A header that is present starts from zero, not from the clock and current version:
            // without "serializationVersion" the version is 0.
            SerializationHeader header{{}, 0};
            if (const Tree* date = RecordJson::FindMember(value, "saveDate")) RecordJson::Read(*date, header.SaveTimestamp);
            if (const Tree* version = RecordJson::FindMember(value, "serializationVersion"))
                header.Version = ReadVersion(*version);
            model->Header = header;
            continue;
        }
        const auto type = types.find(name);
        if (type == types.end()) continue;
        model->Set(name, type->second.read(value));
    }
    return model;
}

Tree SaveParser::ToJson(const SaveModel& model) const {
    Tree root = Tree::object();
    // ordered_json keeps members in a vector, so adding one to root can move the others. The
    // header is therefore filled before the loop, and each member reference is dropped before the
    // next is added.
    Tree& header = root["header"];
    header["saveDate"] = Engine::Json::MakeDateTime(model.Header.SaveTimestamp);
    header["serializationVersion"] = model.Header.Version;
    for (const auto& [id, record] : model.Records()) {
        Tree& member = root[id];
        member = Tree::object();
        record->WriteTo(member);
    }
    return root;
}

}  // namespace Orvane::Saves
