#pragma once
// Turns Bullet's contact manifolds into enter / stay / exit callbacks. After each step the
// touching collider pairs are compared with those of the step before; pairs are kept in the
// order Bullet found them so the callbacks run in the same order on every run.
//
// Trigger pairs (either collider a trigger) are reported when any side moves; solid pairs
// only when a side is a dynamic body, never for character controllers (they get
// OnControllerColliderHit instead), never within one rigid body.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/PhysicsEvents.h"

namespace strike {

class Collider;

class ContactTracker {
  public:
    void Update(btDispatcher& dispatcher);
    // `c` left the world: its partners get their exit callbacks now.
    void Forget(const Collider* c);
    // `c` went away without notice (destroyed while still in the world).
    void Drop(const Collider* c);
    std::size_t pairCount() const { return pairs_.size(); }

  private:
    struct Key {
        std::uint64_t lo = 0, hi = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return static_cast<std::size_t>(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi);
        }
    };
    struct Pair {
        Key key;
        Collider* a = nullptr;  // the one with the lower instance id
        Collider* b = nullptr;
        bool trigger = false;
        bool heardA = false, heardB = false;  // that side's enter callback has run
        Vector3 velocityA, velocityB;
        std::vector<ContactPoint> contacts;  // as seen from a
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Key key;
        bool exit = false;
        Pair exited;  // exit only: the pair as it was
    };

    void Collect(btDispatcher& dispatcher, std::vector<Pair>& out,
                 std::unordered_map<Key, std::size_t, KeyHash>& index) const;
    // Runs one side's callbacks: a's when `toA`, else b's.
    void Deliver(Phase phase, const Pair& pair, bool toA) const;
    void DeliverExit(const Pair& pair) const;
    void Reindex();
    std::vector<Pair> Remove(const Collider* c);

    std::vector<Pair> pairs_;
    std::unordered_map<Key, std::size_t, KeyHash> index_;
    // The pair whose callbacks are running, while Update delivers them.
    std::optional<Key> delivering_;
};

}  // namespace strike
