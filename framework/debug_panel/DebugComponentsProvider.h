#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/debug_panel/DebugComponent.h"
#include "framework/utils/ObjectFactory.h"
#include "platform/di/Container.h"


namespace Orvane::DebugPanel {

// The entry templates of each resource folder ("DebugPanel/Main" ...), in the order they
// were added. The engine's templates can not be listed by folder, so the code that
// registers an entry template adds its path here too.
class DebugComponentCatalog {
public:
    void Add(const std::string& folder, std::string templatePath);
    const std::vector<std::string>& TemplatesIn(const std::string& folder) const;

private:
    std::map<std::string, std::vector<std::string>, std::less<>> folders_;
};

class IDebugComponentsProvider {
public:
    virtual ~IDebugComponentsProvider() = default;
    // New entries, each instantiated with injection.
    virtual std::vector<DebugComponent*> GetDebugComponents() = 0;
};

// The entries of one resource folder.
class DebugComponentsProvider : public IDebugComponentsProvider {
public:
    DebugComponentsProvider(std::shared_ptr<Utils::IObjectFactory> diFactory,
                            std::shared_ptr<DebugComponentCatalog> catalog);

    std::vector<DebugComponent*> GetDebugComponents() override;
    virtual std::string Path() const = 0;

private:
    std::shared_ptr<Utils::IObjectFactory> diFactory_;
    std::shared_ptr<DebugComponentCatalog> catalog_;
};

class MainDebugComponentsProvider final : public DebugComponentsProvider {
public:
    static constexpr const char* Folder = "DebugPanel/Main";
    using Contracts = std::tuple<IDebugComponentsProvider>;
    using Inject = Engine::Di::Deps<Utils::DiFactory, DebugComponentCatalog>;
    using DebugComponentsProvider::DebugComponentsProvider;
    std::string Path() const override { return Folder; }
};

}  // namespace Orvane::DebugPanel
