#pragma once
// An interface event (a click, a new slider value, a stick move) with two kinds of receivers:
//
// - calls bound in data: targets[i] receives the named message methods[i] (SendMessage, so
//   every component of the target that registers the method answers; a one-argument event
//   passes its value). Registered by the owning component as "<event>Targets" and
//   "<event>Methods", copied by Instantiate, re-pointed inside copied hierarchies.
// - C++ listeners, each bound to an owner object: AddListener(owner, fn). Once the owner is
//   destroyed its listeners are never called again and are dropped (their captures freed) at
//   the next Invoke or AddListener, so a listener that captures its owner's `this` needs no
//   unsubscribing. RemoveListener(token) and RemoveListeners(owner) end them earlier (a
//   component that should only hear events while enabled removes its own in OnDisable).
//   Not copied by Instantiate.
//
// Invoke calls the bound calls first, then the listeners in the order they were added; the
// component that owns the event says where it invokes it relative to its own state change.
// Listeners added while the event is being invoked wait for the next Invoke; listeners
// removed meanwhile, or whose owner is destroyed meanwhile (by an earlier listener), are not
// called.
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

    // An empty listener is ignored and gets token 0.
    ListenerToken AddListener(Object& owner, Listener listener) {
        if (!listener) return 0;
        Sweep();
        listeners_.push_back(
            {++lastToken_, Ref<Object>(&owner), std::make_shared<Listener>(std::move(listener))});
        return lastToken_;
    }
    // False when the token is unknown (already removed, its owner gone, or 0).
    bool RemoveListener(ListenerToken token) {
        for (auto& entry : listeners_)
            if (entry.token == token && entry.Live()) {
                entry.fn = nullptr;
                Sweep();
                return true;
            }
        return false;
    }
    // Every listener `owner` added; returns how many.
    int RemoveListeners(const Object& owner) {
        int removed = 0;
        for (auto& entry : listeners_)
            if (entry.Live() && entry.owner.get() == &owner) {
                entry.fn = nullptr;
                ++removed;
            }
        Sweep();
        return removed;
    }
    void RemoveAllListeners() {
        for (auto& entry : listeners_) entry.fn = nullptr;
        Sweep();
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto& entry : listeners_)
            if (entry.Live()) ++n;
        return n;
    }

    void Invoke(Args... args) {
        if (!targets.empty() || !methods.empty()) InvokeBoundCalls(targets, methods, Pack(args...));
        ++depth_;
        const std::size_t count = listeners_.size();  // later additions wait for the next call
        for (std::size_t i = 0; i < count; ++i) {
            if (!listeners_[i].owner) continue;  // its owner died, maybe during this call
            if (std::shared_ptr<Listener> fn = listeners_[i].fn) (*fn)(args...);  // may remove
        }
        --depth_;
        Sweep();
    }

  private:
    struct Entry {
        ListenerToken token;
        Ref<Object> owner;
        std::shared_ptr<Listener> fn;  // shared so a listener outlives its own removal
        bool Live() const { return fn && owner; }
    };
    static std::any Pack() { return {}; }
    template <class A>
    static std::any Pack(const A& value) {
        return std::any(std::decay_t<A>(value));
    }
    // Erases removed listeners and those whose owner is gone, freeing what they captured.
    // Not during a dispatch: the running loop walks the list by index.
    void Sweep() {
        if (depth_ == 0) std::erase_if(listeners_, [](const Entry& e) { return !e.Live(); });
    }

    std::vector<Entry> listeners_;
    ListenerToken lastToken_ = 0;
    int depth_ = 0;
};

}  // namespace strike
