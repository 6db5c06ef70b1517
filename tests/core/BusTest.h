#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GEventMethodAttribute.h"
#include "core/Game.h"
#include "platform/engine/Component.h"
#include "support/EngineFixture.h"

namespace coretest {

using Journal = std::vector<std::string>;

// The pointer form of any_cast yields null on a type mismatch instead of throwing, so the types
// can be tried in turn. An int 4 gives "4", a string gives itself, another type "?" and an empty
// datum "none".
inline std::string Describe(const std::any& data) {
    if (const int* number = std::any_cast<int>(&data)) {
        return std::to_string(*number);
    }
    if (const std::string* text = std::any_cast<std::string>(&data)) {
        return *text;
    }
    return data.has_value() ? "?" : "none";
}

// A plain object with two tagged methods under one name, a one-parameter method and a method with
// too many parameters.
class Listener {
public:
    Listener(std::string name, Journal& journal) : m_name(std::move(name)), m_journal(journal) {}

    void OnCoin() { m_journal.push_back(m_name + ".OnCoin"); }
    void OnCoinAgain() { m_journal.push_back(m_name + ".OnCoinAgain"); }
    void OnData(std::any data) { m_journal.push_back(m_name + ".OnData:" + Describe(data)); }
    void OnTwo(int /*a*/, int /*b*/) { m_journal.push_back(m_name + ".OnTwo"); }

    static std::vector<KaloGame::GEventMethod<Listener>> GEventMethods() {
        using KaloGame::GEventMethodAttribute;
        return {{GEventMethodAttribute("CoinChanged"), &Listener::OnCoin},
                {GEventMethodAttribute("CoinChanged"), &Listener::OnCoinAgain},
                {GEventMethodAttribute("Data"), &Listener::OnData},
                {GEventMethodAttribute("Data"), &Listener::OnTwo}};
    }

private:
    std::string m_name;
    // A reference, so the journal must outlive the listener.
    Journal& m_journal;
};

// Runs whatever the test gives it when "Fire" is sent.
class Hook {
public:
    std::function<void()> action;

    void OnFire() { action(); }

    static std::vector<KaloGame::GEventMethod<Hook>> GEventMethods() {
        return {{KaloGame::GEventMethodAttribute("Fire"), &Hook::OnFire}};
    }
};

class HookComponent : public engine::Component {
public:
    std::function<void()> action;

    void OnFire() { action(); }

    static std::vector<KaloGame::GEventMethod<HookComponent>> GEventMethods() {
        return {{KaloGame::GEventMethodAttribute("Fire"), &HookComponent::OnFire}};
    }
};

// A fresh bus on a headless engine, with the device bridge emptied.
// Helpers are public so that table-driven cases can use them.
class BusTest : public testsupport::EngineTest {
public:
    KaloGame::EventManager& bus() { return KaloGame::Game::EventManager(); }

    std::shared_ptr<Listener> MakeListener(std::string name) {
        return std::make_shared<Listener>(std::move(name), journal);
    }
    std::shared_ptr<Hook> MakeHook(std::function<void()> action) {
        auto hook = std::make_shared<Hook>();
        hook->action = std::move(action);
        return hook;
    }
    std::shared_ptr<Hook> JournalHook(std::string entry) {
        // The entry is copied into the lambda, but the journal is reached through the fixture, so
        // the hook must not fire after the fixture is gone.
        return MakeHook([this, entry] { journal.push_back(entry); });
    }

    Journal journal;
};

}  // namespace coretest
