/*
 * Collects the engine's state as ordered JSON and writes it as text. Systems register named
 * sections, which Fill calls in order of registration after adding the frame count and scenes;
 * ToText formats the result and Write puts it in a file. A section that throws a standard
 * exception is replaced by its error text, so the others still appear.
 */
#include "platform/engine/StateDump.h"

#include "platform/core/Printable.h"

#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace Engine {
namespace {

// The subscription and the list share this entry; the removed flag it inherits tells Fill to skip
// it.
struct Entry : EventSubscription::Slot {
    std::string name;
    StateDump::Section fill;
};

std::vector<std::shared_ptr<Entry>>& Entries() {
    // Built on first use, so a registration made during static initialization finds the list
    // ready.
    static std::vector<std::shared_ptr<Entry>> entries;
    return entries;
}

}  // namespace

EventSubscription StateDump::Register(std::string name, Section fill) {
    auto& entries = Entries();
    // Ended entries are dropped only here, on the next registration; until then Fill skips them.
    std::erase_if(entries, [&](const auto& e) { return e->removed || e->name == name; });
    auto entry = std::make_shared<Entry>();
    entry->name = std::move(name);
    entry->fill = std::move(fill);
    entries.push_back(entry);
    return EventSubscription(entry);
}

void StateDump::Fill(nlohmann::ordered_json& out) {
    out = nlohmann::ordered_json::object();
    out["frameCount"] = Time::frameCount();
    auto scenes = nlohmann::ordered_json::array();
    for (int i = 0; i < SceneManager::sceneCount(); ++i) scenes.push_back(SceneManager::GetSceneAt(i).name());
    out["scenes"] = std::move(scenes);
    const Scene* active = SceneManager::GetActiveScene();
    // A default-made JSON value is null, so the key is present even without an active scene.
    out["activeScene"] = active ? nlohmann::ordered_json(active->name()) : nlohmann::ordered_json();
    // Works on a copy because a section may register another and change the list; the shared
    // pointers keep the entries alive meanwhile.
    const auto entries = Entries();
    for (const auto& e : entries) {
        if (e->removed) continue;
        nlohmann::ordered_json section;
        try {
            e->fill(section);
        } catch (const std::exception& ex) {
            Log::Exception(ex);
            // Discards whatever the section had filled in before it threw.
            section = {{"error", ex.what()}};
        }
        out[e->name] = std::move(section);
    }
}

std::string StateDump::ToText() {
    nlohmann::ordered_json j;
    Fill(j);
    return j.dump(2);
}

void StateDump::Write(const std::string& path) {
    // The text is made before the file is opened, since opening truncates it: a failure in Fill
    // leaves an earlier dump intact.
    const std::string text = ToText();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Can not write the state to " + Printable(path, 200));
    out << text << '\n';
    out.close();  // a full disk may only show here
    if (!out) throw std::runtime_error("Can not write the state to " + Printable(path, 200));
}

}  // namespace Engine
