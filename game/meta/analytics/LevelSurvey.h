/*
 * Holds the survey's saved answer, the controller that changes it and the view that asks for it.
 * The saveable keeps one record for its game mode, and the controller reads and writes that record
 * directly, so LastAnswer sees a change before it has been saved. The view reaches the record
 * through the controller and uses ITotalLevel to decide whether to show itself. Construct has to
 * run before Awake.
 */
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Injection.h"
#include "framework/saves/SaveContext.h"
#include "framework/saves/Saveable.h"
#include "game/flow/core/GameModeType.h"
#include "platform/core/Event.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"

namespace Engine::Ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace Engine::Ui
namespace Orvane::Wallet {
class IWallet;
}

namespace Veltro::Granulo {

// Skip is both the starting value of a new record and the answer the view stores before the player
// has pressed anything.
enum class LevelSurveyAnswerType { Skip = 0, Like = 1, Dislike = 2 };

struct LevelSurveyRecord : Orvane::Saves::SaveRecord<LevelSurveyRecord> {
    LevelSurveyAnswerType LastAnswer = LevelSurveyAnswerType::Skip;
    template <class V>
    void Visit(V& v) {
        // The key is a text of its own, so renaming the member does not change it; changing the
        // key changes the name the visitor sees.
        v("LastAnswer", LastAnswer);
    }
};

// A mode's last survey answer, saved as "LevelSurvey" + mode name.
class LevelSurveySaveable final : public Orvane::Saves::SaveableComponent<LevelSurveyRecord> {
public:
    using Inject = Engine::Di::Deps<Modes::GameModeType>;
    // Copies the mode out of the pointer, which must not be null. A later change to the shared
    // value does not alter the save id.
    explicit LevelSurveySaveable(std::shared_ptr<Modes::GameModeType> gameModeType) : gameModeType_(*gameModeType) {}

    std::string SaveId() const override { return "LevelSurvey" + Modes::ToString(gameModeType_); }
    LevelSurveyRecord Serialize() const override { return record; }
    void Deserialize(const LevelSurveyRecord& r) override { record = r; }

    // Public because the controller edits it in place; Serialize hands out a copy of its current
    // state.
    LevelSurveyRecord record;

private:
    Modes::GameModeType gameModeType_;
};

class LevelSurveyController {
public:
    using Inject = Engine::Di::Deps<LevelSurveySaveable, Orvane::Saves::ISaveScheduler>;
    LevelSurveyController(std::shared_ptr<LevelSurveySaveable> lastSurveySaveable,
                          std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler)
        : lastSurveySaveable_(std::move(lastSurveySaveable)), saveScheduler_(std::move(saveScheduler)) {}

    // Gives Skip both for a player who was never asked and for one who left the survey unanswered;
    // the two cannot be told apart here.
    LevelSurveyAnswerType LastAnswer() const { return lastSurveySaveable_->record.LastAnswer; }
    // Stores the answer and schedules a save.
    void SetNewAnswer(LevelSurveyAnswerType answer);

private:
    std::shared_ptr<LevelSurveySaveable> lastSurveySaveable_;
    std::shared_ptr<Orvane::Saves::ISaveScheduler> saveScheduler_;
};

// The total level across modes.
class ITotalLevel {
public:
    virtual ~ITotalLevel() = default;
    virtual int GetTotalCurrentLevel() const = 0;
};

// The like/dislike panel of a result window; every press pays one coin.
class LevelSurveyView : public Engine::Component, public Orvane::Core::IInjectable {
public:
    void InjectFrom(Engine::Di::Container& container) override;
    void Construct(std::shared_ptr<ITotalLevel> modesOrderController,
                   std::shared_ptr<LevelSurveyController> levelSurveyController,
                   std::shared_ptr<Orvane::Wallet::IWallet> wallet);

    // These references may be left empty: the view checks each one before use and leaves out the
    // step that needs it.
    Engine::ObjectRef<Engine::Ui::Button> likeButton;
    Engine::ObjectRef<Engine::Ui::Button> dislikeButton;
    Engine::ObjectRef<Engine::Ui::CanvasGroup> surveyPanel;
    Engine::ObjectRef<Engine::Ui::CanvasGroup> completeSurveyPanel;
    // Length of each of the two fades, which run one after the other: 0.1 out and 0.1 in make 0.2
    // in total.
    float animationTime = 0.1f;
    std::vector<std::string> finalPhrases = DefaultFinalPhrases();
    Engine::ObjectRef<Engine::Ui::Text> finalPhrase;

    void OnPressedLike();
    void OnPressedDislike();
    // The part shared by both answers: panel swap and coin. It records no answer itself, so the
    // two callers store theirs first.
    void OnPressed();

    static std::vector<std::string> DefaultFinalPhrases();

protected:
    void Awake() override;

private:
    void SwitchPanels();

    std::shared_ptr<ITotalLevel> modesOrderController_;
    std::shared_ptr<LevelSurveyController> levelSurveyController_;
    std::shared_ptr<Orvane::Wallet::IWallet> wallet_;
    // The subscribed callbacks hold a plain pointer to this view, so the subscriptions must not
    // outlive it.
    Engine::EventSubscription like_;
    Engine::EventSubscription dislike_;
};

}  // namespace Veltro::Granulo

// Maps each answer to its text. A new enumerator needs a row here and a larger array size.
template <>
struct Engine::EnumNames<Veltro::Granulo::LevelSurveyAnswerType> {
    static constexpr std::array<std::pair<Veltro::Granulo::LevelSurveyAnswerType, std::string_view>, 3> values{{
        {Veltro::Granulo::LevelSurveyAnswerType::Skip, "Skip"},
        {Veltro::Granulo::LevelSurveyAnswerType::Like, "Like"},
        {Veltro::Granulo::LevelSurveyAnswerType::Dislike, "Dislike"},
    }};
};
