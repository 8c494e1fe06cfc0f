#pragma once
#include <memory>

#include "framework/saves/SaveModel.h"
#include "framework/saves/SaveablesRegistry.h"
#include "framework/saves/Serialization.h"
#include "platform/clock/Clock.h"
#include "platform/di/Container.h"

namespace Orvane::Saves {

// The JSON tree of a save <-> the model.
class ISaveParser {
public:
    virtual ~ISaveParser() = default;
    // Main thread: reads the registered record types. Throws SaveFormatError on a bad tree.
    virtual std::shared_ptr<const SaveModel> FromJson(const Tree& tree) const = 0;
    // Any thread: reads only the model.
    virtual Tree ToJson(const SaveModel& model) const = 0;
};

// {"header": {"saveDate", "serializationVersion"}, then one member per save id}. Members
// of ids that are not registered are skipped; a tree without header gets a fresh one.
class SaveParser final : public ISaveParser {
public:
    using Inject = Engine::Di::Deps<ISaveablesRegistry, Engine::IClock, SerializationVersion>;
    SaveParser(std::shared_ptr<ISaveablesRegistry> registry, std::shared_ptr<Engine::IClock> clock,
               std::shared_ptr<SerializationVersion> version);

    std::shared_ptr<const SaveModel> FromJson(const Tree& tree) const override;
    Tree ToJson(const SaveModel& model) const override;

    // "serializationVersion" as an integer; a text holding a number counts as that number.
    static int ReadVersion(const Tree& value);

private:
    std::shared_ptr<ISaveablesRegistry> registry_;
    std::shared_ptr<Engine::IClock> clock_;
    std::shared_ptr<SerializationVersion> version_;
};

}  // namespace Orvane::Saves
