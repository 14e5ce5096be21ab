/*
 * Attach it to an object, run the physics, then read the entries, which stay in the order the
 * callbacks arrived. The trigger and collision callbacks go through the two Add overloads, while
 * controller hits are stored directly.
 */
#pragma once
// Writes down the physics callbacks one object receives.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace strike {

class EventRecorder : public Behaviour {
    STRIKE_TYPE(EventRecorder, Behaviour)

    struct Entry {
        std::string what;   // "TriggerEnter", "CollisionStay", "ControllerHit", ...
        std::string other;  // the other object's name
        // Filled in for collision callbacks only; for the others it stays default-constructed,
        // just as hit does outside controller hits.
        Collision collision;
        ControllerColliderHit hit;
    };
    std::vector<Entry> entries;

    int Count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : entries) n += e.what == what;
        return n;
    }
    // Collapses runs of the same callback, so Enter, Stay, Stay, Exit becomes Enter, Stay, Exit
    // and the number of ticks in contact does not matter.
    std::vector<std::string> Sequence() const {
        std::vector<std::string> out;
        for (const Entry& e : entries)
            if (out.empty() || out.back() != e.what) out.push_back(e.what);
        return out;
    }

    void OnTriggerEnter(Collider* c) override { Add("TriggerEnter", c); }
    void OnTriggerStay(Collider* c) override { Add("TriggerStay", c); }
    void OnTriggerExit(Collider* c) override { Add("TriggerExit", c); }
    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c); }
    void OnControllerColliderHit(const ControllerColliderHit& h) override {
        entries.push_back({"ControllerHit", h.gameObject->name, {}, h});
    }

  private:
    void Add(const char* what, Collider* c) {
        // The name is copied at the time of the callback, so a later rename does not change the
        // record.
        entries.push_back({what, c->gameObject()->name, {}, {}});
    }
    void Add(const char* what, const Collision& c) {
        entries.push_back({what, c.gameObject->name, c, {}});
    }
};

}  // namespace strike
