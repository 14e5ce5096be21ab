/*
 * Compares the collider pairs touching after this step with the stored ones and runs the collision
 * and trigger hooks. Update collects the new pairs, queues the events and stores the new state
 * before the first callback, because callbacks may come back in through Forget or Drop. index_
 * maps each key to a position in pairs_, so the two must change together. The heard flags carry
 * over between steps and decide, for each side, whether it gets an enter or a stay, and whether an
 * exit is due.
 */
#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>

#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/PhysicsBody.h"
#include "engine/physics/internal/Receivers.h"

namespace strike {
namespace {
// Manifold points farther apart than this are near misses Bullet keeps for warm starting.
constexpr float kTouchDistance = 0.01f;

// A controller's collider counts as solid here whatever its isTrigger flag says.
bool IsTriggerPart(const PhysicsBody& body, const Collider* c) {
    return body.kind != BodyKind::Controller && c->isTrigger();
}

bool Reported(const PhysicsBody& b0, const Collider* c0, const PhysicsBody& b1,
              const Collider* c1) {
    const Rigidbody* r0 = c0->attachedRigidbody();
    // The null test matters: two colliders without a Rigidbody both return null and would
    // otherwise pass for parts of one body.
    if (r0 && r0 == c1->attachedRigidbody()) return false;
    // This must come before the controller test, so that a controller still sets off triggers
    // although its solid contacts are left out.
    if (IsTriggerPart(b0, c0) || IsTriggerPart(b1, c1)) return true;
    if (b0.kind == BodyKind::Controller || b1.kind == BodyKind::Controller) return false;
    return b0.IsDynamic() || b1.IsDynamic();
}

Collision MakeCollision(Collider* self, Collider* other, const Vector3& selfVelocity,
                        const Vector3& otherVelocity, const std::vector<ContactPoint>& points,
                        bool flip) {
    Collision c;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.transform = c.rigidbody ? c.rigidbody->transform() : other->transform();
    c.relativeVelocity = selfVelocity - otherVelocity;
    c.contacts.reserve(points.size());
    for (ContactPoint p : points) {
        // Points are stored as seen from a, so b's view needs the normal reversed.
        if (flip) p.normal = -p.normal;
        p.thisCollider = self;
        p.otherCollider = other;
        c.contacts.push_back(p);
    }
    return c;
}
}  // namespace

// A manifold joins two bodies, and a body can hold several colliders, so points are sorted into
// collider pairs one by one. The index merges points of the same pair, even across manifolds.
void ContactTracker::Collect(btDispatcher& dispatcher, std::vector<Pair>& out,
                             std::unordered_map<Key, std::size_t, KeyHash>& index) const {
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const auto* b0 = static_cast<const PhysicsBody*>(manifold->getBody0()->getUserPointer());
        const auto* b1 = static_cast<const PhysicsBody*>(manifold->getBody1()->getUserPointer());
        if (!b0 || !b1) continue;
        for (int i = 0; i < points; ++i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            if (pt.getDistance() > kTouchDistance) continue;
            Collider* c0 = b0->ColliderAt(pt.m_index0);
            Collider* c1 = b1->ColliderAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !Reported(*b0, c0, *b1, c1)) continue;
            // Ordering by instance id makes the key independent of which body Bullet lists first:
            // ids 7 and 3 give {3, 7} either way. Without it, a swap between steps would look like
            // an exit and a new enter.
            const bool zeroIsA = c0->GetInstanceID() < c1->GetInstanceID();
            Collider* a = zeroIsA ? c0 : c1;
            Collider* b = zeroIsA ? c1 : c0;
            const Key key{a->GetInstanceID(), b->GetInstanceID()};
            // out.size() is the position the new pair takes when it is pushed below; for a known
            // key the stored position stays as it is.
            auto [it, added] = index.try_emplace(key, out.size());
            if (added) {
                Pair p;
                p.key = key;
                p.a = a;
                p.b = b;
                p.trigger = IsTriggerPart(*b0, c0) || IsTriggerPart(*b1, c1);
                p.velocityA = (zeroIsA ? b0 : b1)->VelocityForContacts();
                p.velocityB = (zeroIsA ? b1 : b0)->VelocityForContacts();
                out.push_back(std::move(p));
            }
            Pair& p = out[it->second];
            // Trigger hooks receive only the other collider, so no contact points are gathered for
            // them.
            if (p.trigger) continue;
            // Bullet's normal points from body 1 towards body 0; a's contacts face a.
            const Vector3 normal = FromBt(pt.m_normalWorldOnB);
            ContactPoint cp;
            // The midpoint between the two surface points, which differ when the shapes overlap or
            // are slightly apart.
            cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            cp.normal = zeroIsA ? normal : -normal;
            cp.separation = pt.getDistance();
            p.contacts.push_back(cp);
        }
    }
}

void ContactTracker::Update(btDispatcher& dispatcher) {
    std::vector<Pair> next;
    std::unordered_map<Key, std::size_t, KeyHash> nextIndex;
    Collect(dispatcher, next, nextIndex);

    std::vector<Event> events;
    events.reserve(next.size());
    for (Pair& p : next) {
        auto old = index_.find(p.key);
        if (old != index_.end()) {
            const Pair& before = pairs_[old->second];
            // Copying the flags is what makes a lasting touch a stay. If the kind changed they
            // remain false, so the new kind starts with an enter.
            if (before.trigger == p.trigger) {
                p.heardA = before.heardA;
                p.heardB = before.heardB;
            } else if (before.heardA || before.heardB) {
                // One side turned into a trigger or back: the old kind of touch ends first.
                events.push_back({p.key, true, before});
            }
        }
        // Queued after any exit of the old kind, so a pair that turns from solid to trigger hears
        // OnCollisionExit before OnTriggerEnter.
        events.push_back({p.key, false, {}});
    }
    // Has to run before pairs_ is replaced, since it moves the ended pairs out of it. Their exits
    // follow all the enters and stays.
    for (Pair& p : pairs_)
        if ((p.heardA || p.heardB) && !nextIndex.count(p.key))
            events.push_back({p.key, true, std::move(p)});
    // From here on a Forget called inside a callback works on the new pairs, and the lookup below
    // notices what it removed.
    pairs_ = std::move(next);
    index_ = std::move(nextIndex);

    for (Event& e : events) {
        if (e.exit) {
            DeliverExit(e.exited);
            continue;
        }
        // Callbacks may take colliders out of the world (and the pair with them): look the
        // pair up again before each side hears of it.
        delivering_ = e.key;
        for (const bool toA : {true, false}) {
            auto it = index_.find(e.key);
            if (it == index_.end()) break;
            Pair& p = pairs_[it->second];
            bool& heard = toA ? p.heardA : p.heardB;
            const Phase phase = heard ? Phase::Stay : Phase::Enter;
            // Set before the callback runs: if a's enter callback removes b, Forget sees that a
            // heard the enter and sends it the exit.
            heard = true;
            // The callback may rebuild pairs_ and leave p dangling, so delivery works on a copy.
            const Pair copy = p;
            Deliver(phase, copy, toA);
        }
        delivering_.reset();
    }
}

void ContactTracker::Deliver(Phase phase, const Pair& p, bool toA) const {
    Collider* self = toA ? p.a : p.b;
    if (p.trigger) {
        using Hook = void (Behaviour::*)(Collider*);
        const Hook hook = phase == Phase::Enter  ? &Behaviour::OnTriggerEnter
                          : phase == Phase::Stay ? &Behaviour::OnTriggerStay
                                                 : &Behaviour::OnTriggerExit;
        Collider* other = toA ? p.b : p.a;
        ForEachReceiver(self, [&](Behaviour* r) { (r->*hook)(other); });
        return;
    }
    using Hook = void (Behaviour::*)(const Collision&);
    const Hook hook = phase == Phase::Enter  ? &Behaviour::OnCollisionEnter
                      : phase == Phase::Stay ? &Behaviour::OnCollisionStay
                                             : &Behaviour::OnCollisionExit;
    // Each side gets its own velocity minus the other's, so the relative velocity changes sign
    // between the two, as the normals do.
    const Collision c = toA ? MakeCollision(p.a, p.b, p.velocityA, p.velocityB, p.contacts, false)
                            : MakeCollision(p.b, p.a, p.velocityB, p.velocityA, p.contacts, true);
    ForEachReceiver(self, [&](Behaviour* r) { (r->*hook)(c); });
}

void ContactTracker::DeliverExit(const Pair& p) const {
    if (p.heardA) Deliver(Phase::Exit, p, true);
    if (p.heardB) Deliver(Phase::Exit, p, false);
}

// Keeps the order of both the kept and the removed pairs. The collider is only compared by
// address, not read, so Drop can pass one that is already destroyed.
std::vector<ContactTracker::Pair> ContactTracker::Remove(const Collider* c) {
    auto involves = [c](const Pair& p) { return p.a == c || p.b == c; };
    std::vector<Pair> removed;
    if (std::none_of(pairs_.begin(), pairs_.end(), involves)) return removed;
    std::vector<Pair> kept;
    for (Pair& p : pairs_) (involves(p) ? removed : kept).push_back(std::move(p));
    pairs_ = std::move(kept);
    Reindex();
    return removed;
}

// Removing a pair shifts the positions of those behind it, so the whole index is rebuilt.
void ContactTracker::Reindex() {
    index_.clear();
    for (std::size_t i = 0; i < pairs_.size(); ++i) index_.emplace(pairs_[i].key, i);
}

void ContactTracker::Forget(const Collider* c) {
    // The pairs are already out of pairs_ when the callbacks run, so a nested Forget of the same
    // collider finds nothing and no exit is sent twice.
    for (const Pair& p : Remove(c)) {
        // Only the partner hears it, and only if it heard the enter: the collider that left
        // is disabled or dying.
        const bool partnerIsA = p.b == c;
        if (partnerIsA ? p.heardA : p.heardB) {
            // Example: a disables itself in its own enter callback, before b's turn. Update then
            // no longer finds the pair, so b gets its enter and exit from here.
            Deliver(Phase::Exit, p, partnerIsA);
        } else if (delivering_ == p.key) {
            // It left during its own enter callback: the partner still hears the touch.
            Deliver(Phase::Enter, p, partnerIsA);
            Deliver(Phase::Exit, p, partnerIsA);
        }
    }
}

// Removes the pairs without any callback, so the partners hear no exit.
void ContactTracker::Drop(const Collider* c) {
    Remove(c);
}

}  // namespace strike
