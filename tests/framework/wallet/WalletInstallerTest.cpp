/*
 * Builds a container with the wallet's installer and checks what is in place once it starts. The
 * signal bus comes from its own installer, while the save services are bound by hand, with a
 * counting scheduler in place of a real one.
 */
#include "framework/wallet/WalletInstaller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/saves/SaveInjector.h"
#include "framework/saves/SaveablesRegistry.h"
#include "framework/wallet/Backpack.h"
#include "framework/wallet/Wallet.h"
#include "platform/signals/SignalInstaller.h"
#include "tests/framework/wallet/WalletTestSupport.h"

namespace {

TEST(WalletInstaller, WalletRegistersAsASaveableWhenTheContainerStarts) {
    Engine::Di::Container project("Project");
    project.Install<Engine::SignalBusInstaller>();
    project.Install<Orvane::Wallet::WalletInstaller>();
    project.Bind<Orvane::Saves::ISaveInjector>().To<Orvane::Saves::SaveInjector>().AsSingle();
    project.Bind<Orvane::Saves::ISaveablesRegistry>().To<Orvane::Saves::SaveablesRegistry>().AsSingle();
    project.Bind<Orvane::Saves::ISaveScheduler>().FromInstance(std::make_shared<WalletTesting::CountingScheduler>());
    // Nothing has asked for the wallet yet, so starting the roots must itself be enough to create
    // it and enter it among the saveables.
    project.ResolveRoots();

    std::vector<std::string> ids;
    for (auto* s : project.Resolve<Orvane::Saves::ISaveablesRegistry>()->Saveables()) ids.push_back(s->SaveId());
    EXPECT_NE(std::find(ids.begin(), ids.end(), "WalletSave"), ids.end());
    // The interface and the class must lead to one object, or balances would split between two
    // wallets.
    EXPECT_EQ(project.Resolve<Orvane::Wallet::IWallet>().get(), project.Resolve<Orvane::Wallet::Wallet>().get());
    EXPECT_TRUE(project.Resolve<Engine::SignalBus>()->IsDeclared<Orvane::Wallet::TransactionCompleted>());
    EXPECT_EQ(project.Resolve<Orvane::Wallet::IBackpack>().get(), project.Resolve<Orvane::Wallet::IBackpack>().get());
}

}  // namespace
