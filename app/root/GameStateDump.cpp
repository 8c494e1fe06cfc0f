/*
 * Publishes the running game's state as named JSON sections of the state dump. The constructor
 * registers one callback per section; when called, it looks up the services it needs in the
 * project container or in a mode's container and writes what it finds. A service that is not bound
 * leaves its keys out, so a dump taken early in the start-up is simply shorter. Values are read at
 * the time of the call, except the scene history, which a scene-loaded subscription gathers as the
 * game runs. Two callbacks hold this object's address, so it has to stay in place while its
 * subscriptions live.
 */
#include "app/root/GameStateDump.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "app/root/GameHost.h"
#include "app/root/StandIns.h"
#include "app/root/UiQueries.h"
#include "framework/currencies/Money.h"
#include "framework/debug_panel/DebugPanel.h"
#include "framework/feedbacks/FeedbackSaves.h"
#include "framework/saves/SaveIo.h"
#include "framework/saves/SaveStartup.h"
#include "framework/utils/Provider.h"
#include "framework/wallet/IWallet.h"
#include "game/field/model/Block.h"
#include "game/field/model/Field.h"
#include "game/field/model/FieldDump.h"
#include "game/field/input/GammaGameInput.h"
#include "game/field/score/ScoreFormat.h"
#include "game/field/score/ScoreManager.h"
#include "game/field/score/ScoreSave.h"
#include "game/field/score/ScoreSettings.h"
#include "game/field/spawners/BlockSpawner.h"
#include "game/field/spawners/GammaBlockSpawner.h"
#include "game/field/update/FieldUpdater.h"
#include "game/flow/modes/GameModesController.h"
#include "game/flow/modes/ModeContext.h"
#include "game/flow/modes/ModesOrderController.h"
#include "game/flow/levels/LevelProvider.h"
#include "game/meta/config/RemoteConfigs.h"
#include "game/modes/gamma/GammaLevelData.h"
#include "game/field/spawners/IColorsAmountProvider.h"
#include "game/meta/revive/ReviveMethods.h"
#include "game/meta/revive/ReviveWindow.h"
#include "game/modes/goals/GoalController.h"
#include "game/modes/goals/Goals.h"
#include "game/modes/lives/LifeTimer.h"
#include "game/modes/lives/LifeTimerView.h"
#include "game/modes/moves/MovesController.h"
#include "game/modes/moves/ReviveController.h"
#include "platform/engine/GameObject.h"
#include "platform/haptics/DesktopHaptics.h"
#include "platform/ui/Text.h"
#include "platform/di/Container.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/StateDump.h"
#include "platform/reachability/Reachability.h"
#include "platform/storage/FileSystem.h"

namespace Veltro::Granulo {
namespace {

using Orvane::Currencies::Currencies;

// The current mode's container.
Engine::Di::Container* CurrentModeContainer(Engine::Di::Container& project) {
    // Null when the mode services are not bound or no mode is current, so callers test the result.
    // CurrentMode() is checked before CurrentModeType() is used to pick the holder.
    auto modes = project.TryResolve<Modes::GameModesController>();
    auto holders = project.TryResolve<Modes::ModeContextHolderProvider>();
    if (!modes || !holders || !modes->CurrentMode()) return nullptr;
    return holders->GetBy(modes->CurrentModeType()).Container();
}

// A mode container, for the services the modes share.
Engine::Di::Container* AnyModeContainer(Engine::Di::Container& project) {
    // Takes the first holder, whichever mode is current, so it also works when none is. The
    // holder's container can itself be null, which callers have to test as well.
    auto holders = project.TryResolve<Modes::ModeContextHolderProvider>();
    if (!holders || holders->Holders().empty()) return nullptr;
    return holders->Holders().front()->Container();
}

// Tells the goal's kind from its runtime type; a goal that matches none of the three is dumped as
// "?" rather than left out.
const char* GoalType(const Goal& goal) {
    if (dynamic_cast<const LinesGoal*>(&goal)) return "Lines";
    if (dynamic_cast<const SandGrainsGoal*>(&goal)) return "SandGrains";
    if (dynamic_cast<const ScoreGoal*>(&goal)) return "Score";
    return "?";
}

// The level's goal and move budget, in modes that have them.
void DumpGoalAndMoves(Engine::Di::Container& mode, nlohmann::ordered_json& out) {
    if (auto goals = mode.TryResolve<GoalController>(); goals && goals->CurrentGoal()) {
        const Goal& goal = *goals->CurrentGoal();
        // A braced list of pairs that each start with a string becomes a JSON object. "progress"
        // is the raw value, while "remaining" is the text the goal itself produces.
        out["goal"] = {{"type", GoalType(goal)},        {"target", goal.TargetValue()},
                       {"progress", goal.CurrentValue()}, {"remaining", goal.GetValueText()},
                       {"color", goal.ColorType()}};
    }
    // Tested apart from the goal, so a mode with a move budget but no current goal still dumps its
    // moves.
    if (auto moves = mode.TryResolve<MovesController>())
        out["moves"] = {{"left", moves->CurrentMovesAmount}, {"start", moves->StartMovesAmount}};
}

// An element's on-screen box as [x, y, width, height] (top-left origin, pixels).
nlohmann::ordered_json Box(const Engine::Rect& r) { return {r.x, r.y, r.width, r.height}; }

// What the endless mode shows beside the field: the rising gravity and the share of players
// the best score beats.
void DumpEndless(Engine::Di::Container& mode, nlohmann::ordered_json& out) {
    // The same reading that the "level" section writes as "gravity", so the two keys agree within
    // one dump.
    if (auto updater = mode.TryResolve<FieldUpdater>()) out["gravityCoef"] = updater->GravitySpeedCoef();
    auto best = mode.TryResolve<ScoreSave>();
    auto settings = mode.TryResolve<ScoreSettings>();
    // The percentage needs both the stored best score and the mean and deviation from the
    // settings; with either one absent the key is left out. The formatter's text gets the sign
    // appended, so "12" is dumped as "12%".
    if (best && settings)
        out["topPercent"] =
            ScoreFormat::TopPercentText(ScoreFormat::TopPlayerPercent(static_cast<float>(best->MaxScore), settings->mean,
                                                                      settings->std)) +
            "%";
}

// The shaped-field mode: the picture, the waiting blocks, and where they are on screen so
// that scripts can drag them.
void DumpShapedField(Engine::Di::Container& mode, nlohmann::ordered_json& out) {
    // The level is checked as well as its provider, because a bound provider may have no current
    // level yet.
    if (auto levels = mode.TryResolve<LevelBased::IModeLevelProvider<GammaLevelData>>(); levels && levels->CurrentLevel())
        out["picture"] = levels->CurrentLevel()->LevelData().modeData.tex;
    // Both slots can be empty independently. This writes into the same object as the "level"
    // section, so "next" here replaces a value written there from GameBlockSpawner, should both
    // spawners be bound.
    if (auto spawner = mode.TryResolve<GammaBlockSpawner>()) {
        if (spawner->NextBlock()) out["next"] = FormName(spawner->NextBlock()->BlockFormType);
        if (spawner->SwitchBlock()) out["switch"] = FormName(spawner->SwitchBlock()->BlockFormType);
    }
    // The provider can be bound while it holds no input instance; "dragging" is then absent, which
    // differs from false.
    if (auto input = mode.TryResolve<Orvane::Utils::IProvider<GammaGameInput>>(); input && input->Instance())
        out["dragging"] = input->Instance()->IsDragging();
    // Collected apart so that "screen" appears only if at least one of the rectangles is shown. A
    // field at x 40, y 200 that is 300 wide and 600 high gives "field": [40, 200, 300, 600].
    nlohmann::ordered_json screen = nlohmann::ordered_json::object();
    if (auto field = ShownRect("Field")) screen["field"] = Box(*field);
    if (auto next = ShownRect("NextBlock")) screen["next"] = Box(*next);
    if (auto card = ShownRect("NextCard")) screen["nextCard"] = Box(*card);
    if (!screen.empty()) out["screen"] = screen;
}

}  // namespace

// The host is read only during construction: what the callbacks need from it later is copied into
// them, so they hold no reference to it.
GameStateDump::GameStateDump(Engine::Di::Container& project, const GameHost& host) {
    // The callbacks capture this reference instead of a plain pointer, and each one that uses it
    // tests Get() for null before touching the container.
    Engine::ObjectRef<Engine::Di::Container> container(&project);
    sections_.push_back(Engine::StateDump::Register("game", [container](nlohmann::ordered_json& out) {
        Engine::Di::Container* c = container.Get();
        auto modes = c ? c->TryResolve<Modes::GameModesController>() : nullptr;
        // Without a current mode nothing is written, since the keys below all come from the mode
        // services.
        if (!modes || !modes->CurrentMode()) return;
        out["mode"] = Modes::ToString(modes->CurrentModeType());
        // "level" is the number within the current mode, while "levels" lists that number for
        // every mode by name. With the current mode at 4 and another at 2, "level" is 4 and
        // "levels" holds both.
        out["level"] = modes->CurrentMode()->LevelProvider().CurrentLevelNumber();
        if (auto order = c->TryResolve<Modes::ModesOrderController>()) out["totalLevel"] = order->GetTotalCurrentLevel();
        nlohmann::ordered_json levels = nlohmann::ordered_json::object();
        for (const auto& mode : modes->GameModes()) levels[mode->ModeName()] = mode->LevelProvider().CurrentLevelNumber();
        out["levels"] = levels;
    }));
    sections_.push_back(Engine::StateDump::Register("level", [container](nlohmann::ordered_json& out) {
        Engine::Di::Container* c = container.Get();
        // Looked up again on each call, because the current mode can change between dumps.
        Engine::Di::Container* mode = c ? CurrentModeContainer(*c) : nullptr;
        auto fields = mode ? mode->TryResolve<FieldProvider>() : nullptr;
        const Field* field = fields ? fields->Field.get() : nullptr;
        // The field is the condition for the whole section: without one, score, goal and the rest
        // are left out too. Past this point mode is known to be non-null, as the field was found
        // through it.
        if (!field) return;
        out["field"] = {{"width", field->widthX}, {"height", field->heightY}, {"rows", FieldRows(*field)}};
        // There may be no active block, in which case "block" is absent. The side offsets are
        // added to the block's index to get field columns: with Index.x 5 and offsets -1 and 2,
        // "left" is 4 and "right" is 7.
        if (const Block* b = field->Block()) {
            out["block"] = {{"form", FormName(b->BlockFormType)}, {"colorId", b->colorId}, {"x", b->Index.x},
                            {"y", b->Index.y}, {"left", b->Index.x + b->LeftSideOffset},
                            {"right", b->Index.x + b->RightSideOffset}};
        }
        // A spawner without a next block leaves the key out, as does a mode that does not use this
        // spawner.
        if (auto spawner = mode->TryResolve<GameBlockSpawner>(); spawner && spawner->NextBlock())
            out["next"] = FormName(spawner->NextBlock()->BlockFormType);
        if (auto score = mode->TryResolve<ScoreManager>()) out["score"] = score->CurrentValue;
        if (auto best = mode->TryResolve<ScoreSave>()) out["bestScore"] = best->MaxScore;
        if (auto updater = mode->TryResolve<FieldUpdater>()) out["playing"] = updater->IsUpdatingField();
        if (auto colors = mode->TryResolve<IColorsAmountProvider>()) out["colors"] = colors->ColorsAmount();
        // As the field loop reads it.
        if (auto updater = mode->TryResolve<FieldUpdater>()) out["gravity"] = updater->GravitySpeedCoef();
        DumpGoalAndMoves(*mode, out);
        if (auto levels = mode->TryResolve<LevelBased::ILevelProvider>()) out["levelId"] = levels->CurrentLevelConfig().LevelId();
        // The mode's type is read from its own container and selects the extra keys. Beta and
        // Gamma add theirs to this same object; another type adds nothing.
        if (auto type = mode->TryResolve<Modes::GameModeType>()) {
            if (*type == Modes::GameModeType::Beta) DumpEndless(*mode, out);
            if (*type == Modes::GameModeType::Gamma) DumpShapedField(*mode, out);
        }
    }));
    sections_.push_back(Engine::StateDump::Register("revive", [container](nlohmann::ordered_json& out) {
        Engine::Di::Container* c = container.Get();
        Engine::Di::Container* mode = c ? CurrentModeContainer(*c) : nullptr;
        auto revive = mode ? mode->TryResolve<ReviveController>() : nullptr;
        // A mode without a revive controller leaves the section empty, even if a revive window
        // were shown.
        if (!revive) return;
        out["canRevive"] = revive->CanRevive();
        out["usedOnLevel"] = revive->RevivingsUsageAmountOnLevel();
        // The offer on screen: its panel, title and whether the lose-a-life warning shows.
        for (Engine::GameObject* object : ShownObjects()) {
            auto* window = object->GetComponent<ReviveWindow>();
            // A closing window is still among the shown objects but is no longer an offer the
            // player can take.
            if (!window || window->IsClosing()) continue;
            nlohmann::ordered_json shown;
            // Without a current method, shown stays null and "window" is dumped as null: a window
            // is open but has no panel yet. If several windows qualify, the last one found is
            // kept.
            if (ReviveMethod* method = window->CurrentMethod()) {
                shown["panel"] = method->gameObject().name();
                if (auto* title = method->GetTitleText()) shown["title"] = title->text();
                shown["warning"] = method->WarningShown();
            }
            out["window"] = shown;
        }
    }));
    sections_.push_back(Engine::StateDump::Register("windows", [](nlohmann::ordered_json& out) {
        // Set to an array before the loop, so that a dump with no open windows gives [] for this
        // section.
        out = nlohmann::ordered_json::array();
        for (const OpenWindowInfo& window : OpenWindows())
            out.push_back({{"type", window.type}, {"pressable", window.pressable}});
    }));
    sections_.push_back(Engine::StateDump::Register("debug", [container](nlohmann::ordered_json& out) {
        Engine::Di::Container* c = container.Get();
        auto mode = c ? c->TryResolve<Orvane::DebugPanel::DebugToolsMode>() : nullptr;
        if (!mode) return;
        // Written before the panel is looked at, so the tools' state is dumped also while the
        // panel is closed.
        out["live"] = mode->active;
        auto factory = c->TryResolve<Orvane::DebugPanel::DebugPanelFactory>();
        Orvane::DebugPanel::DebugPanel* panel = factory ? factory->Current() : nullptr;
        out["panelOpen"] = panel != nullptr;
        // The keys below describe an open panel; "panelOpen": false already tells the reader why
        // they are missing.
        if (!panel) return;
        nlohmann::ordered_json tabs = nlohmann::ordered_json::array();
        // Tabs without a label are skipped, so this list can be shorter than panel->tabs and its
        // positions do not have to match.
        for (const auto* tab : panel->tabs)
            if (tab->TabLabel) tabs.push_back(tab->TabLabel->text());
        out["tabs"] = tabs;
        // The current tab can be missing or unlabelled; "tab" is then left out while "tabs" is
        // still written.
        if (const auto* tab = panel->CurrentTab(); tab && tab->TabLabel) out["tab"] = tab->TabLabel->text();
        // Stays an empty array when there is no debug page, so "entries" is present whenever the
        // panel is open.
        nlohmann::ordered_json entries = nlohmann::ordered_json::array();
        if (panel->debugPage)
            for (const auto& entry : panel->debugPage->CurrentComponents())
                if (entry) entries.push_back(entry->gameObject().name());
        out["entries"] = entries;
    }));
    sections_.push_back(Engine::StateDump::Register("wallet", [container](nlohmann::ordered_json& out) {
        Engine::Di::Container* c = container.Get();
        auto wallet = c ? c->TryResolve<Orvane::Wallet::IWallet>() : nullptr;
        if (!wallet) return;
        // The currency names double as the JSON keys. Amounts are converted to double for the JSON
        // number, so 25 coins are written as 25.0, and whole numbers above 2^53 may lose
        // exactness.
        for (const char* currency : {Currencies::Coin, Currencies::Life, Currencies::Survival})
            out[currency] = static_cast<double>(wallet->GetAmountOf(currency));
    }));
    sections_.push_back(Engine::StateDump::Register("lives", [container](nlohmann::ordered_json& out) {
        Engine::Di::Container* c = container.Get();
        // The timer is looked up in a mode's container and the wallet in the project's. Any mode's
        // container is accepted here, so the countdown can be dumped with no mode current.
        Engine::Di::Container* mode = c ? AnyModeContainer(*c) : nullptr;
        auto timer = mode ? mode->TryResolve<LifeTimer>() : nullptr;
        auto wallet = c ? c->TryResolve<Orvane::Wallet::IWallet>() : nullptr;
        if (!timer || !wallet) return;
        // A configuration that is not set counts as lives being disabled.
        out["enabled"] = LivesConfig::Config && LivesConfig::Config->hasLives;
        out["count"] = static_cast<double>(wallet->GetAmountOf(Currencies::Life));
        // duration_cast cuts towards zero, so 59.9 seconds left are dumped as 59.
        out["secondsToNextLife"] =
            std::chrono::duration_cast<std::chrono::seconds>(timer->TimeLeftUntilNewLife()).count();
        // What the home window's countdown shows.
        for (Engine::GameObject* object : ShownObjects()) {
            auto* view = object->GetComponent<LifeTimerView>();
            if (!view) continue;
            // The full display wins over the label only while it is active in the hierarchy, that
            // is, with its parents active too. Otherwise the label's text is used, or an empty
            // text when there is no label. With several views the last one is kept.
            const bool full = view->fullDisplay && view->fullDisplay->activeInHierarchy();
            out["homeTimer"] = full ? "Full" : view->timeLabel ? view->timeLabel->text() : "";
        }
    }));
    sections_.push_back(Engine::StateDump::Register("settings", [container](nlohmann::ordered_json& out) {
        Engine::Di::Container* c = container.Get();
        if (!c) return;
        // Sound and music come from one saved object, vibration from another, so either group can
        // be present without the other.
        if (auto sound = c->TryResolve<Orvane::Feedbacks::SoundSaveable>()) {
            out["sound"] = sound->SoundsEnabled;
            out["music"] = sound->MusicEnabled;
        }
        if (auto vibration = c->TryResolve<Orvane::Feedbacks::VibrationSaveable>())
            out["vibration"] = vibration->VibrationsEnabled;
    }));
    sections_.push_back(Engine::StateDump::Register("haptics", [container](nlohmann::ordered_json& out) {
        Engine::Di::Container* c = container.Get();
        // Only the desktop implementation is asked for its count. With another implementation
        // bound the cast gives null and the section stays empty.
        auto haptics = c ? std::dynamic_pointer_cast<Engine::DesktopHaptics>(c->TryResolve<Engine::IHaptics>()) : nullptr;
        if (haptics) out["played"] = haptics->PlayedCount();
    }));
    // The file system and the save path are copied into the callback, which therefore does not
    // depend on the host later. The file system is used untested, so the host has to supply one.
    const auto files = host.files;
    const auto saveFile = host.dataFolder / Orvane::Saves::LocalSaveWorker::FileName;
    sections_.push_back(Engine::StateDump::Register("save", [container, files, saveFile](nlohmann::ordered_json& out) {
        // Asked of the storage on each call and before the container is tested, so it is answered
        // even without a container. "loadedAtStart" is separate: a save may exist now although
        // none was loaded at the start.
        out["exists"] = files->Exists(saveFile);
        Engine::Di::Container* c = container.Get();
        if (auto applier = c ? c->TryResolve<Orvane::Saves::SavesApplier>() : nullptr)
            out["loadedAtStart"] = applier->LoadedStoredSave();
    }));
    // Copies the list into a JSON array of names. It reads the member through this, so scenes
    // loaded after the registration are included.
    sections_.push_back(Engine::StateDump::Register("sceneHistory", [this](nlohmann::ordered_json& out) {
        out = sceneHistory_;
    }));
    // Recording begins here: a scene loaded before this object was built is not in the history, so
    // it has to be created ahead of the first load for a full list. A scene loaded twice is listed
    // twice.
    loads_ = Engine::SceneManager::sceneLoaded().Subscribe(
        [this](Engine::Scene& scene, Engine::LoadSceneMode) { sceneHistory_.push_back(scene.name()); });
    // Weak, so the dump does not keep these alive. The pointers are taken now: outcomes that
    // StandInServices creates and puts into the host are seen only if it was constructed before
    // this object.
    std::weak_ptr<Engine::DesktopReachability> network = host.network;
    std::weak_ptr<StandInOutcomes> outcomes = host.outcomes;
    sections_.push_back(Engine::StateDump::Register("standIns", [network, outcomes](nlohmann::ordered_json& out) {
        // The network and the counters are independent: without an outcome list, the two counts
        // are left out and the network is still dumped.
        if (auto reach = network.lock()) out["network"] = reach->IsOnline() ? "online" : "offline";
        if (auto list = outcomes.lock()) {
            out["adsShown"] = list->AdsTaken();
            out["paymentsAsked"] = list->PaymentsTaken();
        }
    }));
}

}  // namespace Veltro::Granulo
