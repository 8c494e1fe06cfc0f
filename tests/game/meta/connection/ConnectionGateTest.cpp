/*
 * Tests the connection check at three levels: the checker that answers or waits, the popup that
 * blocks input, and the repeated check that ties them to the game's pause. The tests change a fake
 * reachability and advance frames or game time, then read the pause locks, the popup and the input
 * flag. Going back online lifts the pause by itself, but the popup stays up and keeps input off
 * until retry is pressed with a connection.
 */
#include <gtest/gtest.h>

#include "ConnectionTestSupport.h"
#include "game/meta/connection/RepeatedConnectionCheck.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"

namespace Veltro::Granulo::ConnectionTest {
namespace {

using Engine::NetworkReachability;

class ConnectionGate : public ConnectionFixture {
protected:
    std::shared_ptr<ConnectionChecker> checker() { return container.Resolve<ConnectionChecker>(); }
    // Raises the button's click event directly, so it works even while the popup has input
    // switched off. The path must match the popup's object tree; if it does not, the assertion
    // ends this helper early.
    void PressRetry(CheckConnectionPopup& popup) {
        Engine::GameObject* button = popup.gameObject().Find("Card/RetryButton");
        ASSERT_NE(button, nullptr);
        button->GetComponent<Engine::Ui::Button>()->onClick.Raise();
    }
};

TEST_F(ConnectionGate, CheckAnswersByReachabilityUnlessCheckingIsOff) {
    struct Case {
        bool shouldCheck;
        NetworkReachability state;
        bool connected;
    };
    // Carrier data counts as connected just like a local network. In the last row the device is
    // offline, but with checking off the answer is still yes.
    const Case cases[] = {
        {true, NetworkReachability::NotReachable, false},
        {true, NetworkReachability::ReachableViaCarrierDataNetwork, true},
        {true, NetworkReachability::ReachableViaLocalAreaNetwork, true},
        {false, NetworkReachability::NotReachable, true},
    };
    for (const Case& c : cases) {
        settings->shouldCheckConnection = c.shouldCheck;
        reachability->SetReachability(c.state);
        auto task = checker()->CheckConnection();
        // The answer must be there without a frame passing, since Result is read right away.
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), c.connected) << "check " << c.shouldCheck << ", state " << static_cast<int>(c.state);
    }
}

TEST_F(ConnectionGate, WaitReChecksEveryFrameUntilOnline) {
    reachability->SetOnline(false);
    auto wait = checker()->WaitForConnection();
    app->RunFrames(50);
    EXPECT_FALSE(wait.IsCompleted());
    reachability->SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    // One frame is enough to notice the change, so the wait looks at the connection every frame
    // and not on a timer.
    app->Step();
    EXPECT_TRUE(wait.IsCompletedSuccessfully());

    settings->shouldCheckConnection = false;
    reachability->SetOnline(false);
    // With checking off the wait is over at once, even though the device is offline.
    EXPECT_TRUE(checker()->WaitForConnection().IsCompleted());
}

TEST_F(ConnectionGate, PopupStartsHiddenAndSwitchesInputWithItsState) {
    CheckConnectionPopup& popup = InstantiatePopup();
    EXPECT_EQ(popups->Instance(), &popup);
    EXPECT_FALSE(popup.IsShown());
    EXPECT_TRUE(input->enabled);

    popup.Open();
    // Opening twice and closing once must leave the popup hidden and input on, so the popup holds
    // a plain on or off state and does not count its openings.
    popup.Open();
    EXPECT_TRUE(popup.IsShown());
    EXPECT_FALSE(input->enabled);
    popup.Close();
    EXPECT_FALSE(popup.IsShown());
    EXPECT_TRUE(input->enabled);
}

TEST_F(ConnectionGate, RetryButtonClosesThePopupOnlyWhileConnected) {
    CheckConnectionPopup& popup = InstantiatePopup();
    reachability->SetOnline(false);
    popup.Open();
    PressRetry(popup);
    EXPECT_TRUE(popup.IsShown());
    EXPECT_FALSE(input->enabled);

    reachability->SetOnline(true);
    PressRetry(popup);
    EXPECT_FALSE(popup.IsShown());
    EXPECT_TRUE(input->enabled);
}

// Adds the popup and a running check loop. The popup is created before the loop starts, so it is
// there when the first check fails.
class ConnectionLoop : public ConnectionGate {
protected:
    ConnectionLoop() {
        popup = &InstantiatePopup();
        loop = container.Instantiate<RepeatedConnectionCheck>();
        loop->Initialize();
    }
    CheckConnectionPopup* popup = nullptr;
    std::shared_ptr<RepeatedConnectionCheck> loop;
};

TEST_F(ConnectionLoop, OfflinePausesWithinTheIntervalAndOnlineUnpausesButThePopupStays) {
    Advance(10.0);
    EXPECT_FALSE(pause->IsPaused());

    reachability->SetOnline(false);
    // Three seconds is one full check interval, so a check is certain to fall within it wherever
    // the loop stood when the connection dropped.
    Advance(3.0);
    EXPECT_EQ(pause->LockCount(), 1);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_FALSE(input->enabled);

    Advance(10.0);  // no further locks while offline
    // Ten seconds would cover three more checks. The count staying at 1 shows that the loop waits
    // for the connection instead of locking again, so one release is enough to unpause.
    EXPECT_EQ(pause->LockCount(), 1);

    reachability->SetOnline(true);
    // A single frame lifts the pause, because the loop is now in the wait that looks every frame.
    app->Step();
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_TRUE(popup->IsShown());
    EXPECT_FALSE(input->enabled);

    // Two more intervals pass online, and the loop still leaves the popup for the player to close.
    Advance(6.0);
    EXPECT_TRUE(popup->IsShown());
    PressRetry(*popup);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(input->enabled);
}

TEST_F(ConnectionLoop, ChecksEveryThreeSecondsOfGameTime) {
    Advance(1.0);
    reachability->SetOnline(false);
    // 1.0 and 1.9 make 2.9 s, just short of the check; another 0.2 makes 3.1 s and passes it.
    Advance(1.9);  // the first check comes at 3 s
    EXPECT_FALSE(pause->IsPaused());
    Advance(0.2);
    EXPECT_TRUE(pause->IsPaused());
}

TEST_F(ConnectionLoop, StoppedGameTimeHoldsTheLoop) {
    Engine::Time::SetTimeScale(0.0f);
    reachability->SetOnline(false);
    // Ten real seconds add no game time at scale 0, so the interval does not move on. It runs only
    // once the scale is back at 1.
    AdvanceUnscaled(10.0);
    EXPECT_FALSE(pause->IsPaused());
    Engine::Time::SetTimeScale(1.0f);
    Advance(3.0);
    EXPECT_TRUE(pause->IsPaused());
}

TEST_F(ConnectionLoop, CheckingSwitchedOffNeverPauses) {
    settings->shouldCheckConnection = false;
    reachability->SetOnline(false);
    // Twelve seconds span four intervals, and each check reports a connection because checking is
    // off.
    Advance(12.0);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(popup->IsShown());
}

}  // namespace
}  // namespace Veltro::Granulo::ConnectionTest
