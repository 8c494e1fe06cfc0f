/*
 * Keeps the game's module list and installs the modules that fit the current build and platform.
 * InstallBindings sets the signal bus up first, then filters the list, installs what is left and
 * logs the names. The list is static and shared by all initializers, and filtering overwrites it,
 * so dropped modules stay gone until SetModules is called again.
 */
#include "framework/core/Modules.h"

#include "framework/core/Injection.h"
#include "platform/core/Log.h"
#include "platform/signals/SignalInstaller.h"

namespace Orvane::Core {
namespace {

// Built on first use, so the list is ready even if SetModules runs during static initialization.
ModuleList& ModuleStore() {
    static ModuleList modules;
    return modules;
}

}  // namespace

void ModulesInitializer::SetModules(ModuleList modules) { ModuleStore() = std::move(modules); }

const ModuleList& ModulesInitializer::Modules() { return ModuleStore(); }

void ModulesInitializer::InstallBindings(Engine::Di::Container& container) {
    container.Install<Engine::SignalBusInstaller>();
    // Fixed in the build.
    buildType_ = BuildType::Release;
    // Both values must be set before the filter, which compares every module with them.
    platformType_ = PlatformType::Android;
    RunModulesFilter();
    InstallModules(container);
    LogActiveModules();
}

bool ModulesInitializer::ActiveInCurrentBuild(const IModuleInstaller& module) const {
    return SharesBit(module.SupportedBuildType(), buildType_);
}

// On Android (4) a Mobile module (6) stays because 6 & 4 is 4, while an IOS module (2) goes
// because 2 & 4 is 0.
bool ModulesInitializer::ActiveInCurrentPlatform(const IModuleInstaller& module) const {
    return SharesBit(module.SupportedPlatformType(), platformType_);
}

void ModulesInitializer::RunModulesFilter() {
    ModuleList kept;
    for (const auto& module : ModuleStore()) {
        // Null entries are dropped here; the install and log steps dereference modules without
        // checking.
        if (module && ActiveInCurrentBuild(*module) && ActiveInCurrentPlatform(*module)) kept.push_back(module);
    }
    ModuleStore() = std::move(kept);
}

void ModulesInitializer::InstallModules(Engine::Di::Container& container) {
    // A copy: an installer may not change the list under the loop.
    const ModuleList modules = ModuleStore();
    for (const auto& module : modules) {
        Engine::Di::Installer& installer = module->ContextInstaller();
        // Injection comes first so that InstallBindings can use what Construct received, including
        // bindings made by modules earlier in the list.
        InjectIfInjectable(container, installer);
        installer.InstallBindings(container);
    }
}

void ModulesInitializer::LogActiveModules() const {
    std::string text = "<color=green>Active modules: ";
    bool first = true;
    for (const auto& module : ModuleStore()) {
        if (!first) text += ", ";
        text += module->Name();
        first = false;
    }
    text += "</color>";
    Engine::Log::Message(text);
}

}  // namespace Orvane::Core
