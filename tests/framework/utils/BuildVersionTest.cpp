/*
 * Checks the form of the build's version and commit strings, and that a label component writes the
 * combined text into a Text when it wakes. The strings differ between builds, so they are matched
 * against patterns and not fixed values.
 */
#include "framework/utils/BuildVersion.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "platform/core/Time.h"
#include "platform/engine/App.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace {

using Orvane::Utils::BuildVersion;
using Orvane::Utils::BuildVersionLabel;

TEST(BuildVersion, NamesTheProjectVersionAndTheCommit) {
    // The whole string has to match: 1.4.0 passes, while 1.4 or 1.4.0-beta does not.
    EXPECT_TRUE(std::regex_match(BuildVersion::Version(), std::regex(R"(\d+\.\d+\.\d+)"))) << BuildVersion::Version();
    // A short commit id (perhaps with changes on top), else "unknown" outside git.
    EXPECT_TRUE(std::regex_match(BuildVersion::Commit(), std::regex(R"([0-9a-f]{7,40}(-dirty)?|unknown)")))
        << BuildVersion::Commit();
    EXPECT_EQ(BuildVersion::Text(), BuildVersion::Version() + " (" + BuildVersion::Commit() + ")");
}

TEST(BuildVersion, TheLabelShowsItWhenItWakes) {
    auto app = std::make_unique<Engine::App>();
    Engine::SceneManager::CreateScene("Test");
    auto& rect = Engine::Ui::CreateRect("Version");
    rect.gameObject().SetActive(false);  // wakes once it is set up, as in a template
    auto& text = rect.gameObject().AddComponent<Engine::Ui::Text>();
    // Differs from the expected text, so the check passes only if the label has replaced it.
    text.SetText("placeholder");
    auto& label = rect.gameObject().AddComponent<BuildVersionLabel>();
    // Set while the object is inactive, because the label writes to this Text when activation
    // wakes it.
    label.buildVersion = &text;
    rect.gameObject().SetActive(true);
    EXPECT_EQ(text.text(), "v" + BuildVersion::Text());
    // The app is destroyed before the global application and time state is reset for later tests.
    app.reset();
    Engine::Application::Reset();
    Engine::Time::Reset();
}

}  // namespace
