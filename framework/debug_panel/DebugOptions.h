#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/di/Container.h"

namespace Engine {
class IPreferences;
}

namespace Orvane::DebugPanel {

// Whether the debug tools are live. The shipped game binds it off: options are dropped
// and hot keys never run. A debug build binds it on before the debug panel installer.
struct DebugToolsMode {
    bool active = false;
};

// A named developer value, restored from and kept in the preferences under its name.
class IDebugOption {
public:
    virtual ~IDebugOption() = default;
    virtual void Init(Engine::IPreferences& preferences) = 0;
    virtual const std::string& Name() const = 0;
    virtual void SetName(std::string name) = 0;
};

class NamedDebugOption : public IDebugOption {
public:
    const std::string& Name() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }

private:
    std::string name_;
};

// A number on a slider, clamped to [Min, Max]; stored as a float.
class RuntimeOption final : public NamedDebugOption {
public:
    std::function<void(float)> OnValueChanged;
    float Min = 0.0f;
    float Max = 1.0f;
    float Default = 0.0f;
    float Value = 0.0f;

    RuntimeOption() = default;
    RuntimeOption(std::string name, float min, float max, float defaultValue, std::function<void(float)> onValueChanged);

    void Init(Engine::IPreferences& preferences) override;
    void UpdateWith(float value);

private:
    void Set(float value);
    Engine::IPreferences* preferences_ = nullptr;
};

// A switch; stored as an integer, 1 on and 0 off.
class ToggleOption final : public NamedDebugOption {
public:
    bool Default = false;
    bool Value = false;
    std::function<void(bool)> OnValueChanged;

    ToggleOption() = default;
    ToggleOption(std::string name, bool defaultValue, std::function<void(bool)> onValueChanged);

    void Init(Engine::IPreferences& preferences) override;
    void UpdateWith(bool value);

private:
    Engine::IPreferences* preferences_ = nullptr;
};

// A set of named buttons; stores nothing.
class InvokableOption final : public NamedDebugOption {
public:
    struct NamedInvocation {
        std::string Name;
        std::function<void()> OnInvoked;
    };
    std::vector<NamedInvocation> InvocationsList;

    InvokableOption() = default;
    InvokableOption(std::string name, std::vector<NamedInvocation> invocations);

    void Init(Engine::IPreferences&) override {}
    // Runs the invocation of that name; false when there is none.
    bool Invoke(const std::string& invocationName) const;
};

// The options of one page. While the debug tools are inert AddOption drops the option;
// live, it keeps it and restores its stored value at once.
template <class T>
class DebugOptions {
public:
    using Inject = Engine::Di::Deps<Engine::Di::Optional<DebugToolsMode>, Engine::Di::Optional<Engine::IPreferences>>;
    DebugOptions(std::shared_ptr<DebugToolsMode> mode, std::shared_ptr<Engine::IPreferences> preferences)
        : active_(mode && mode->active && preferences), preferences_(std::move(preferences)) {}

    void AddOption(std::shared_ptr<T> option) {
        if (!active_ || !option) return;
        Options.push_back(option);
        option->Init(*preferences_);
    }
    bool Active() const { return active_; }

    std::vector<std::shared_ptr<T>> Options;

private:
    bool active_;
    std::shared_ptr<Engine::IPreferences> preferences_;
};

using RuntimeOptions = DebugOptions<RuntimeOption>;
using ToggleOptions = DebugOptions<ToggleOption>;
using InvokableOptions = DebugOptions<InvokableOption>;

// Where game code registers its options.
class DebugOptionsRouter {
public:
    using Inject = Engine::Di::Deps<RuntimeOptions, ToggleOptions, InvokableOptions>;
    DebugOptionsRouter(std::shared_ptr<RuntimeOptions> runtime, std::shared_ptr<ToggleOptions> toggles,
                       std::shared_ptr<InvokableOptions> invokables)
        : runtime_(std::move(runtime)), toggles_(std::move(toggles)), invokables_(std::move(invokables)) {}

    void AddOption(std::shared_ptr<RuntimeOption> option) { runtime_->AddOption(std::move(option)); }
    void AddOption(std::shared_ptr<ToggleOption> option) { toggles_->AddOption(std::move(option)); }
    void AddOption(std::shared_ptr<InvokableOption> option) { invokables_->AddOption(std::move(option)); }

    const RuntimeOptions& Runtime() const { return *runtime_; }
    const ToggleOptions& Toggles() const { return *toggles_; }
    const InvokableOptions& Invokables() const { return *invokables_; }

private:
    std::shared_ptr<RuntimeOptions> runtime_;
    std::shared_ptr<ToggleOptions> toggles_;
    std::shared_ptr<InvokableOptions> invokables_;
};

}  // namespace Orvane::DebugPanel
