/*
 * Runs a slot's bytes through unpacking, conversion and parsing, and turns exceptions from these
 * steps into a Corrupted result, so callers look at the result and need not catch. The
 * asynchronous path adds the read in front and then joins the same Parse.
 */
#include "framework/saves/SavePipeline.h"

#include "platform/core/Log.h"
#include "platform/json/Json.h"

#include <stdexcept>

namespace Orvane::Saves {
namespace {

void LogReadError(const std::string& readerName, const std::string& error) {
    Engine::Log::Error("Error while processing save by " + readerName + ": " + error);
}

// Both pointers are taken by value, so the coroutine owns them while it is suspended in the read.
Engine::Task<SaveParsingResult> ReadAndParse(std::shared_ptr<const SavePipeline> pipeline,
                                             std::shared_ptr<ISaveIoReader> reader) {
    std::optional<Bytes> bytes;
    try {
        bytes = co_await reader->Read();
    } catch (const std::exception& error) {
        LogReadError(reader->Name(), error.what());
        // A failed read counts as Corrupted, not Empty, so the caller can tell it from a slot that
        // holds nothing.
        co_return SaveParsingResult::Corrupted();
    }
    co_return pipeline->Parse(bytes, reader->Name());
}

}  // namespace

SavePipeline::SavePipeline(std::shared_ptr<ISavePacker> packer, std::shared_ptr<ISaveConverter> converter,
                           std::shared_ptr<ISaveParser> parser)
    : packer_(std::move(packer)), converter_(std::move(converter)), parser_(std::move(parser)) {}

// Belongs on the main thread, since the parser's FromJson reads the registered record types.
SaveParsingResult SavePipeline::Parse(const std::optional<Bytes>& bytes, const std::string& readerName) const {
    if (!bytes) return SaveParsingResult::Empty();
    try {
        Tree stored = packer_->Unpack(bytes);
        // Every file written holds a header; without one (a damaged member name) the
        // records would load under a fresh date, as another state.
        if (!stored.is_object() || !stored.contains("header")) throw std::runtime_error("Save file has no header");
        Tree tree = converter_->ConvertToLatest(std::move(stored));
        return {parser_->FromJson(tree), false};
    } catch (const std::exception& error) {
        LogReadError(readerName, error.what());
        return SaveParsingResult::Corrupted();
    }
}

Engine::Task<SaveParsingResult> SavePipeline::GetSaveModelAsync(std::shared_ptr<ISaveIoReader> reader) const {
    // The pipeline's parts outlive the read: they are shared with it.
    auto copy = std::make_shared<const SavePipeline>(packer_, converter_, parser_);
    return ReadAndParse(std::move(copy), std::move(reader));
}

// Nothing is caught here, unlike in Parse: dump throws on a string that is not valid UTF-8, and
// that reaches the caller.
std::string SavePipeline::ToJson(const SaveModel& model) const { return parser_->ToJson(model).dump(4); }

}  // namespace Orvane::Saves
