#pragma once
// An interface event (a click, a new slider value, a stick move) with two kinds of receivers:
//
// - calls bound in data: targets[i] receives the named message methods[i] (SendMessage, so
//   every component of the target that registers the method answers; a one-argument event
//   passes its value). Registered by the owning component as "<event>Targets" and
//   "<event>Methods", copied by Instantiate, re-pointed inside copied hierarchies.
// - C++ listeners: AddListener returns a token for RemoveListener. Not copied by Instantiate.
//   A listener that holds a component must be removed before that component goes away
//   (subscribe in OnEnable, unsubscribe in OnDisable).
//
// Invoke calls the bound calls first, then the listeners in the order they were added.
// Listeners added while the event is being invoked wait for the next Invoke; listeners
// removed meanwhile are not called.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace strike {

class GameObject;

using ListenerToken = std::uint64_t;  // 0 is never handed out

// Sends the bound calls; pairs missing a method are reported, missing targets skipped.
void InvokeBoundCalls(const std::vector<Ref<GameObject>>& targets,
                      const std::vector<std::string>& methods, const std::any& argument);

template <class... Args>
class UIEvent {
    static_assert(sizeof...(Args) <= 1, "interface events carry at most one value");

  public:
    using Listener = std::function<void(Args...)>;

    std::vector<Ref<GameObject>> targets;
    std::vector<std::string> methods;

    ListenerToken AddListener(Listener listener) {
        if (!listener) return 0;
        listeners_.push_back({++lastToken_, std::make_shared<Listener>(std::move(listener))});
        return lastToken_;
    }
    // False when the token is unknown (already removed, or 0).
    bool RemoveListener(ListenerToken token) {
        for (auto& entry : listeners_)
            if (entry.token == token && entry.fn) {
                entry.fn = nullptr;
                removed_ = true;
                if (depth_ == 0) Compact();
                return true;
            }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& entry : listeners_) entry.fn = nullptr;
        removed_ = true;
        if (depth_ == 0) Compact();
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto& entry : listeners_)
            if (entry.fn) ++n;
        return n;
    }

    void Invoke(Args... args) {
        if (!targets.empty() || !methods.empty()) InvokeBoundCalls(targets, methods, Pack(args...));
        ++depth_;
        const std::size_t count = listeners_.size();  // later additions wait for the next call
        for (std::size_t i = 0; i < count; ++i)
            if (std::shared_ptr<Listener> fn = listeners_[i].fn)
                (*fn)(args...);  // may remove itself
        if (--depth_ == 0 && removed_) Compact();
    }

  private:
    struct Entry {
        ListenerToken token;
        std::shared_ptr<Listener> fn;  // shared so a listener outlives its own removal
    };
    static std::any Pack() { return {}; }
    template <class A>
    static std::any Pack(const A& value) {
        return std::any(std::decay_t<A>(value));
    }
    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
        removed_ = false;
    }

    std::vector<Entry> listeners_;
    ListenerToken lastToken_ = 0;
    int depth_ = 0;
    bool removed_ = false;
};

}  // namespace strike
