/*
 * Tests the level survey from the button handlers of its view down to the saved answer, the save
 * request and the coin paid. The fixture joins a real controller and saveable to a counting
 * scheduler and a recording wallet. Each test sets up the stored state first and then wakes a
 * view, because waking is the step that resets the answer and decides whether the panel stays
 * visible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/saves/SaveContext.h"
#include "framework/wallet/IWallet.h"
#include "game/meta/analytics/LevelSurvey.h"
#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tweens/TweenManager.h"
#include "platform/ui/CanvasGroup.h"

namespace Veltro::Granulo {
namespace {

// Counts save requests and writes nothing, so a test can tell how many actions asked for a save.
class CountingScheduler final : public Orvane::Saves::ISaveScheduler {
public:
    void ScheduleSave() override { ++saves; }
    int saves = 0;
};

// The default of 2 keeps the panel visible; a test sets 1 to have it hidden.
class FixedTotal final : public ITotalLevel {
public:
    int GetTotalCurrentLevel() const override { return total; }
    int total = 2;
};

// Records each payment as currency, amount and info joined by spaces, such as "Coin 1 Survey". The
// other members return empty or refusing answers.
class AddsWallet final : public Orvane::Wallet::IWallet {
public:
    Orvane::Wallet::WalletSaveBehaviour SaveLogic() const override { return {}; }
    void SetSaveLogic(Orvane::Wallet::WalletSaveBehaviour) override {}
    Orvane::Currencies::Amount GetAmountOf(const std::string&) const override { return {}; }
    bool HasAmountOf(const Orvane::Currencies::Money&) const override { return false; }
    const Orvane::Wallet::Account* GetAccount(const std::string&) const override { return nullptr; }
    void Add(const Orvane::Currencies::Money& m, const std::string& info) override {
        adds.push_back(m.Currency + " " + m.Amount.ToString() + " " + info);
    }
    bool CanSpend(const Orvane::Currencies::Money&) const override { return false; }
    bool TrySpend(const Orvane::Currencies::Money&, const std::string&) override { return false; }
    std::vector<std::string> adds;
};

class Survey : public ::testing::Test {
protected:
    Survey() {
        app = std::make_unique<Engine::App>();
        Engine::SceneManager::CreateScene("Game");
    }
    // The app goes first, while the engine services it uses still exist. The static state is then
    // cleared so that tasks, tweens and time do not carry over into the next test.
    ~Survey() override {
        app.reset();
        Engine::Detail::TaskScheduler::Shutdown();
        Engine::TweenManager::Shutdown();
        Engine::Application::Reset();
        Engine::Time::Reset();
    }
    // The object is made inactive so that the view's start-up code does not run when the component
    // is added. The dependencies and both panels are set next, and activating the object then
    // starts a fully wired view.
    LevelSurveyView& Wake() {
        auto& object = Engine::GameObject::Create("Survey");
        object.SetActive(false);
        auto& view = object.AddComponent<LevelSurveyView>();
        view.Construct(total, controller, wallet);
        auto& survey = Engine::GameObject::Create("Panel", &object.transform());
        auto& complete = Engine::GameObject::Create("Complete", &object.transform());
        view.surveyPanel = Engine::ObjectRef<Engine::Ui::CanvasGroup>(&survey.AddComponent<Engine::Ui::CanvasGroup>());
        view.completeSurveyPanel =
            Engine::ObjectRef<Engine::Ui::CanvasGroup>(&complete.AddComponent<Engine::Ui::CanvasGroup>());
        object.SetActive(true);
        return view;
    }

    std::unique_ptr<Engine::App> app;
    std::shared_ptr<FixedTotal> total = std::make_shared<FixedTotal>();
    // The mode given here becomes part of the save id, which keeps each mode's answer apart; Beta
    // gives LevelSurveyBeta.
    std::shared_ptr<LevelSurveySaveable> saveable =
        std::make_shared<LevelSurveySaveable>(std::make_shared<Modes::GameModeType>(Modes::GameModeType::Beta));
    std::shared_ptr<CountingScheduler> scheduler = std::make_shared<CountingScheduler>();
    std::shared_ptr<LevelSurveyController> controller = std::make_shared<LevelSurveyController>(saveable, scheduler);
    std::shared_ptr<AddsWallet> wallet = std::make_shared<AddsWallet>();
};

TEST_F(Survey, AnswersAreSavedPerModeAndEveryPressPaysACoin) {
    EXPECT_EQ(saveable->SaveId(), "LevelSurveyBeta");
    saveable->record.LastAnswer = LevelSurveyAnswerType::Like;  // from an earlier panel
    auto& view = Wake();
    // The earlier Like is gone: waking the view puts the answer back to Skip before any button is
    // pressed.
    EXPECT_EQ(controller->LastAnswer(), LevelSurveyAnswerType::Skip);
    EXPECT_FLOAT_EQ(view.completeSurveyPanel.Get()->alpha(), 0.0f);

    view.OnPressedDislike();
    EXPECT_EQ(controller->LastAnswer(), LevelSurveyAnswerType::Dislike);
    view.OnPressedLike();
    EXPECT_EQ(controller->LastAnswer(), LevelSurveyAnswerType::Like);
    // This handler pays and requests a save like the other two but leaves the answer alone, so
    // Like from the previous press remains.
    view.OnPressed();
    EXPECT_EQ(controller->LastAnswer(), LevelSurveyAnswerType::Like);
    EXPECT_EQ(wallet->adds, std::vector<std::string>(3, "Coin 1 Survey"));
    // Three presses give exactly three requests, so the reset during waking does not ask for a
    // save.
    EXPECT_EQ(scheduler->saves, 3);

    // Sixty frames give the cross-fade time to finish: the question panel ends fully transparent
    // and the thank-you panel fully opaque.
    for (int i = 0; i < 60; ++i) app->Step();
    EXPECT_FLOAT_EQ(view.surveyPanel.Get()->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(view.completeSurveyPanel.Get()->alpha(), 1.0f);
}

TEST_F(Survey, AtTotalLevelOneThePanelIsHiddenButTheAnswerStillReset) {
    // Must be set before waking, because the view reads the total while it starts.
    total->total = 1;
    saveable->record.LastAnswer = LevelSurveyAnswerType::Dislike;
    auto& view = Wake();
    // The helper has just activated this object, so the view must have switched itself off during
    // start-up. The stored Dislike must still have been reset to Skip, so hiding the panel may not
    // skip that step.
    EXPECT_FALSE(view.gameObject().activeSelf());
    EXPECT_EQ(controller->LastAnswer(), LevelSurveyAnswerType::Skip);
}

}  // namespace
}  // namespace Veltro::Granulo
