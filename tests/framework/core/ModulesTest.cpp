/*
 * Checks how ModulesInitializer filters the static module list by build and platform, injects the
 * modules it keeps, installs them in order and logs their names. Fake modules write their names
 * into a Journal when installed, so its content gives both the selection and the order. The module
 * list is static and outlives a test, which is why the fixture empties it before and after each
 * one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/Injection.h"
#include "framework/core/Modules.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/signals/SignalBus.h"

namespace {

using namespace Orvane::Core;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Journal {
    std::vector<std::string> installed;
};

class FakeModule : public ModuleInstaller {
public:
    FakeModule(std::string name, Journal& journal, BuildType build = BuildType::Any,
               PlatformType platform = PlatformType::Any)
        : name_(std::move(name)), journal_(journal), build_(build), platform_(platform) {}

    void InstallBindings(Engine::Di::Container&) override { journal_.installed.push_back(name_); }
    std::string Name() const override { return name_; }
    BuildType SupportedBuildType() const override { return build_; }
    PlatformType SupportedPlatformType() const override { return platform_; }

private:
    std::string name_;
    // Held by reference, so the journal must outlive each module that may still be installed.
    Journal& journal_;
    BuildType build_;
    PlatformType platform_;
};

// Keeps the module mask defaults and takes the signal bus by injection.
class NeedyModule : public ModuleInstaller, public Injectable<NeedyModule> {
public:
    void Construct(std::shared_ptr<Engine::SignalBus> bus) { bus_ = std::move(bus); }
    // The bus is looked at during installation, so an injection that came only afterwards would
    // leave the flag false.
    void InstallBindings(Engine::Di::Container&) override { hadBusAtInstall = bus_ != nullptr; }
    std::string Name() const override { return "Needy"; }

    bool hadBusAtInstall = false;

private:
    std::shared_ptr<Engine::SignalBus> bus_;
};

class ThrowingModule : public ModuleInstaller {
public:
    void InstallBindings(Engine::Di::Container&) override { throw std::runtime_error("broken module"); }
    std::string Name() const override { return "Broken"; }
};

class ModulesInitializerTest : public ::testing::Test {
protected:
    ModulesInitializerTest() {
        ModulesInitializer::SetModules({});
        logs = Engine::Log::Listen([this](Engine::LogLevel level, std::string_view text) {
            // Other log levels are ignored, so a warning cannot upset the exact message lists in
            // the tests.
            if (level == Engine::LogLevel::Message) messages.emplace_back(text);
        });
    }
    // The static list may still hold modules that refer to this fixture's journal, so it is
    // emptied before the members are destroyed.
    ~ModulesInitializerTest() override { ModulesInitializer::SetModules({}); }

    std::shared_ptr<FakeModule> Module(std::string name, BuildType build = BuildType::Any,
                                       PlatformType platform = PlatformType::Any) {
        return std::make_shared<FakeModule>(std::move(name), journal, build, platform);
    }

    // The initializer takes its modules from the static list, so SetModules has to be called
    // first.
    void Install() {
        ModulesInitializer initializer;
        container.Install(initializer);
    }

    Engine::Di::Container container{"Project"};
    Journal journal;
    std::vector<std::string> messages;
    Engine::Log::Subscription logs;
};

// The expected result rests on a Release build for Android. DebugOnly fails the build test,
// EditorOnly and Ios fail the platform test, and Mobile passes both because its platform value
// also covers Android. Zeta comes before Alpha to expose any sorting by name.
TEST_F(ModulesInitializerTest, KeepsModulesOfThisBuildAndPlatformInListOrderAndLogsThem) {
    ModulesInitializer::SetModules({
        Module("Zeta"),
        Module("DebugOnly", BuildType::Debug),
        Module("ReleaseOnly", BuildType::Release),
        Module("EditorOnly", BuildType::Any, PlatformType::Editor),
        Module("Ios", BuildType::Any, PlatformType::IOS),
        Module("Droid", BuildType::Any, PlatformType::Android),
        Module("Mobile", BuildType::Release, PlatformType::Mobile),
        Module("Alpha"),
    });
    Install();

    EXPECT_THAT(journal.installed, ElementsAre("Zeta", "ReleaseOnly", "Droid", "Mobile", "Alpha"))
        << "kept modules install in list order, never sorted";
    std::vector<std::string> kept;
    for (const auto& module : ModulesInitializer::Modules()) kept.push_back(module->Name());
    EXPECT_EQ(kept, journal.installed) << "the static list is replaced by the kept modules";
    // ElementsAre with one string also demands that nothing else was logged at Message level.
    EXPECT_THAT(messages, ElementsAre("<color=green>Active modules: Zeta, ReleaseOnly, Droid, Mobile, Alpha</color>"));
    EXPECT_TRUE(container.HasBinding<Engine::SignalBus>());
}

// Pins the build and platform that the filter test above takes for granted; under another target
// this test fails too and points to the cause.
TEST_F(ModulesInitializerTest, FilterTestsUseTheReleaseAndroidBuild) {
    ModulesInitializer initializer;
    EXPECT_EQ(initializer.CurrentBuildType(), BuildType::Release);
    EXPECT_EQ(initializer.CurrentPlatformType(), PlatformType::Android);
    EXPECT_FALSE(initializer.ActiveInCurrentBuild(*Module("d", BuildType::Debug)));
    EXPECT_TRUE(initializer.ActiveInCurrentBuild(*Module("r", BuildType::Release)));
    EXPECT_FALSE(initializer.ActiveInCurrentPlatform(*Module("i", BuildType::Any, PlatformType::IOS)));
    EXPECT_TRUE(initializer.ActiveInCurrentPlatform(*Module("m", BuildType::Any, PlatformType::Mobile)));
}

TEST_F(ModulesInitializerTest, EmptyListInstallsOnlyTheSignalBus) {
    Install();
    EXPECT_TRUE(container.HasBinding<Engine::SignalBus>());
    EXPECT_THAT(journal.installed, IsEmpty());
    // The line is logged even with no modules, and then ends right after the colon and space.
    EXPECT_THAT(messages, ElementsAre("<color=green>Active modules: </color>"));
}

// The test binds no bus itself, so the initializer must bind one before it injects the modules,
// and inject them before it installs them.
TEST_F(ModulesInitializerTest, ModulesAreInjectedBeforeTheyInstall) {
    auto needy = std::make_shared<NeedyModule>();
    ModulesInitializer::SetModules({needy});
    Install();
    EXPECT_TRUE(needy->hadBusAtInstall);
}

TEST_F(ModulesInitializerTest, AFailingModuleStopsTheLoopAndPropagates) {
    ModulesInitializer::SetModules({Module("First"), std::make_shared<ThrowingModule>(), Module("Later")});
    EXPECT_THROW(Install(), std::runtime_error);
    // What was installed before the failure stays installed, and the module after it is never
    // reached.
    EXPECT_THAT(journal.installed, ElementsAre("First"));
    EXPECT_THAT(messages, IsEmpty()) << "nothing is logged as active after a failure";
}

}  // namespace
