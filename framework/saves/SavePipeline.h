#pragma once
#include <memory>
#include <string>

#include "framework/saves/SaveConverter.h"
#include "framework/saves/SaveIo.h"
#include "framework/saves/SaveModel.h"
#include "framework/saves/SavePacker.h"
#include "framework/saves/SaveParser.h"

namespace Orvane::Saves {

// Reading a slot into a model: bytes, tree, version conversion, model.
class SavePipeline {
public:
    using Inject = Engine::Di::Deps<ISavePacker, ISaveConverter, ISaveParser>;
    SavePipeline(std::shared_ptr<ISavePacker> packer, std::shared_ptr<ISaveConverter> converter,
                 std::shared_ptr<ISaveParser> parser);

    // Empty when the slot holds nothing; Corrupted (error logged) when any step fails or
    // the stored tree has no header.
    Engine::Task<SaveParsingResult> GetSaveModelAsync(std::shared_ptr<ISaveIoReader> reader) const;
    // The same for bytes already read.
    SaveParsingResult Parse(const std::optional<Bytes>& bytes, const std::string& readerName) const;
    // The tree of a model as indented JSON text.
    std::string ToJson(const SaveModel& model) const;

private:
    std::shared_ptr<ISavePacker> packer_;
    std::shared_ptr<ISaveConverter> converter_;
    std::shared_ptr<ISaveParser> parser_;
};

}  // namespace Orvane::Saves
