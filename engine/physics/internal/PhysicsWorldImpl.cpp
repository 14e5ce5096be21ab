/*
 * Keeps a Bullet world in step with the engine's colliders and rigid bodies. Place decides which
 * body a collider belongs to and Unplace takes it out again; adding, removing, rebuilding and
 * reparenting all go through this pair. Step pulls transform changes in through SyncAll, applies
 * joint forces, runs Bullet, writes the new poses back and then updates the contacts. Components
 * and bodies point at each other through body_, while bodies_ owns the bodies, so body_ must be
 * cleared or replaced whenever a body is destroyed.
 */
#include "engine/physics/internal/PhysicsWorldImpl.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <mutex>
#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/internal/BulletConvert.h"

namespace strike {
namespace {

// Bullet filters whole objects; colliders of one compound may sit on different layers, so
// their child shape pairs are filtered here by the layers their tags carry.
bool ChildLayersCollide(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ta = static_cast<const ShapeTag*>(a->getUserPointer());
    const auto* tb = static_cast<const ShapeTag*>(b->getUserPointer());
    // A shape without a tag is let through, since there is no layer to judge it by.
    if (!ta || !tb || !ta->layerRows) return true;
    // Layer 3 against layer 5 reads bit 5 of row 3. SetLayersCollide keeps the matrix symmetric,
    // so the order of the two shapes makes no difference.
    return (ta->layerRows[ta->layer] >> tb->layer) & 1u;
}

bool IsStaticBody(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    return body && body->kind == BodyKind::Static;
}

// Two static colliders never produce a contact or a trigger event, yet Bullet would keep a
// pair for every two that overlap: a level of stacked crates filled the pair cache
// quadratically. Such pairs are never made; every other pair goes by the layer filter, so
// triggers still notice whatever moves into them.
class PairFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // Both sides must accept the other. A compound carries the combined layers of its parts,
        // so this is only a coarse test and ChildLayersCollide settles the single pairs.
        const bool layersMeet = (a->m_collisionFilterGroup & b->m_collisionFilterMask) &&
                                (b->m_collisionFilterGroup & a->m_collisionFilterMask);
        return layersMeet && !(IsStaticBody(a) && IsStaticBody(b));
    }
};

void InstallChildFilter() {
    static std::once_flag once;
    // The two callbacks are Bullet globals shared by every world, so they are set once even if
    // worlds are created on several threads.
    std::call_once(once, [] {
        gCompoundChildShapePairCallback = &ChildLayersCollide;
        gCompoundCompoundChildShapePairCallback = &ChildLayersCollide;
    });
}

// Bullet scales velocity by (1 - damping)^dt each step; this gives the engine's drag,
// v / (1 + drag × dt) per step, at the given step length.
float DampingFor(float drag, float step) {
    if (drag <= 0 || step <= 0) return 0;
    // Solves (1 - damping)^step = 1 / (1 + drag × step). Drag 1 at a step of 0.02 gives 1 -
    // 1.02^-50, about 0.63, and Bullet then scales velocity by 1 / 1.02 in that step.
    return 1 - std::pow(1 + drag * step, -1 / step);
}

std::string Owner(const Component* c) {
    return c->type().name + " on '" + c->gameObject()->name + "'";
}

void SetKinematicFlags(btRigidBody& o, bool trigger) {
    int flags = o.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT;
    // Bullet marks a body of zero mass as static, so that flag has to go when the body is to count
    // as kinematic.
    flags &= ~btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
}

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl(EngineContext& engine)
    : dampingStep_(engine.time().fixedDeltaTime),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      queries_(*this) {
    InstallChildFilter();
    static PairFilter pairFilter;  // holds no state, so one serves every world
    world_->getPairCache()->setOverlapFilterCallback(&pairFilter);
    // All bits set: every layer collides with every other until SetLayersCollide says otherwise.
    layerRows_.fill(0xFFFFFFFFu);
    world_->setGravity(ToBt(gravity_));
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Components normally leave in OnDisable; whatever is left is cut loose here.
    for (auto& body : bodies_) {
        world_->removeRigidBody(body->object.get());
        // With body_ cleared, a component that is removed later finds nothing to do instead of
        // reaching into a dead world.
        for (BodyPart& p : body->parts) p.collider->body_ = nullptr;
        if (body->kind == BodyKind::Rigid) body->rigidbody->body_ = nullptr;
    }
    bodies_.clear();
}

// ---- settings --------------------------------------------------------------------------

void PhysicsWorldImpl::SetGravity(const Vector3& g) {
    assert(IsFinite(g));
    // A release build has no assert, so a NaN or infinite vector is ignored here and the old
    // gravity stays.
    if (!IsFinite(g)) return;
    gravity_ = g;
    world_->setGravity(ToBt(g));  // bodies with gravity off keep none
}

void PhysicsWorldImpl::SetLayersCollide(int a, int b, bool collide) {
    assert(a >= 0 && a < 32 && b >= 0 && b < 32);
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    const std::uint32_t bitA = 1u << a, bitB = 1u << b;
    // Both rows change together to keep the matrix symmetric: parting layers 2 and 5 clears bit 5
    // of row 2 and bit 2 of row 5.
    layerRows_[a] = collide ? layerRows_[a] | bitB : layerRows_[a] & ~bitB;
    layerRows_[b] = collide ? layerRows_[b] | bitA : layerRows_[b] & ~bitA;
    // Bodies carry their own copy of group and mask in the broadphase, which must follow the
    // matrix. The child filter reads the rows directly and needs no update.
    for (auto& body : bodies_) RefreshFilter(*body);
}

bool PhysicsWorldImpl::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (layerRows_[a] >> b) & 1u;
}

std::uint32_t PhysicsWorldImpl::LayerRow(const GameObject* go) const {
    return layerRows_[LayerOf(go)];
}

int PhysicsWorldImpl::LayerOf(const GameObject* go) {
    // A layer outside 0 to 31 counts as layer 0, which keeps the row lookups and bit shifts that
    // use it in range.
    return go->layer >= 0 && go->layer < 32 ? go->layer : 0;
}

std::size_t PhysicsWorldImpl::bodyCount() const {
    return static_cast<std::size_t>(world_->getNumCollisionObjects());
}

std::size_t PhysicsWorldImpl::overlappingPairCount() const {
    return static_cast<std::size_t>(
        broadphase_->getOverlappingPairCache()->getNumOverlappingPairs());
}

// ---- colliders -------------------------------------------------------------------------

void PhysicsWorldImpl::AddCollider(Collider* c) {
    assert(!c->body_);
    if (c->body_) return;
    // Bad scene values are reported once, when the collider first enters; moves between
    // bodies later fix them quietly.
    ColliderGeometry g = c->geometry();
    // Works on a local copy just for the report: the name makes it speak up, while CreateSingle
    // and AddPart fetch the geometry again and pass an empty name.
    SanitizeGeometry(g, Owner(c));
    Place(c);
}

void PhysicsWorldImpl::RemoveCollider(Collider* c, bool notifyPartners) {
    if (!c->body_) return;
    Unplace(c);
    // After it left, so partners' callbacks see a world without it.
    if (notifyPartners)
        contacts_.Forget(c);
    else
        contacts_.Drop(c);
}

void PhysicsWorldImpl::RebuildCollider(Collider* c) {
    if (!c->body_) return;
    // Place chooses afresh, so a collider that has been reparented or turned into a trigger may
    // come back in another kind of body. Unlike a removal, this does not touch contacts_.
    Unplace(c);
    Place(c);
}

Rigidbody* PhysicsWorldImpl::OwnerOf(const Collider* c) const {
    for (const GameObject* g = c->gameObject(); g; g = g->parentObject()) {
        Rigidbody* rb = g->GetComponent<Rigidbody>();
        // The nearest Rigidbody upwards wins, starting with the collider's own object. One without
        // a body is passed over, so its colliders go to the next one up or become static.
        if (rb && rb->body_) return rb;
    }
    return nullptr;
}

void PhysicsWorldImpl::Place(Collider* c) {
    // Tested before the search for an owner, so a controller keeps its own body even below a
    // Rigidbody.
    if (c->type().IsA(TypeRegistry::Of<CharacterController>())) {
        CreateSingle(BodyKind::Controller, c, nullptr);
    } else if (Rigidbody* rb = OwnerOf(c)) {
        // Bullet's no-response flag belongs to a whole object, so a trigger cannot be a child of
        // the solid compound and gets a body that rides along.
        if (c->isTrigger())
            rb->body_->followers.push_back(CreateSingle(BodyKind::Follower, c, rb));
        else
            AddPart(*rb->body_, c);
    } else {
        CreateSingle(BodyKind::Static, c, nullptr);
    }
}

void PhysicsWorldImpl::Unplace(Collider* c) {
    PhysicsBody* body = c->body_;
    c->body_ = nullptr;
    if (body->kind == BodyKind::Rigid) {
        // Erasing the part frees a shape the current compound still lists, so the rebuild that
        // makes a new compound has to follow at once.
        std::erase_if(body->parts, [c](const BodyPart& p) { return p.collider == c; });
        RebuildRigid(*body, false);
        return;
    }
    if (body->kind == BodyKind::Follower && body->rigidbody->body_)
        std::erase(body->rigidbody->body_->followers, body);
    DestroyBody(body);
}

PhysicsBody* PhysicsWorldImpl::CreateSingle(BodyKind kind, Collider* c, Rigidbody* owner) {
    auto body = std::make_unique<PhysicsBody>(*this, kind);
    body->rigidbody = owner;
    ColliderGeometry g = c->geometry();
    SanitizeGeometry(g, {});
    BodyPart part;
    part.pose = PoseOf(*c->transform());
    BuildPart(part, c, g, part.pose.scale, LayerOf(c->gameObject()), layerRows_.data());
    body->parts.push_back(std::move(part));

    // Zero mass and no motion state: Bullet never moves this body, and its transform is set by
    // hand here and in SyncSingle.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body->parts.front().shape.get());
    body->object = std::make_unique<btRigidBody>(info);
    btRigidBody& o = *body->object;
    // Must be set before AddToWorld, because PairFilter reads it as soon as the body enters the
    // broadphase.
    o.setUserPointer(body.get());
    const bool trigger = kind != BodyKind::Controller && c->isTrigger();
    if (kind == BodyKind::Static) {
        if (trigger)
            o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        SetKinematicFlags(o, trigger);
    }
    o.setWorldTransform(body->PartWorldTransform());
    // Bullet derives a kinematic body's velocity from the gap between these two transforms; equal
    // ones let it start at rest.
    o.setInterpolationWorldTransform(o.getWorldTransform());

    PhysicsBody* raw = body.get();
    // The raw pointer stays good while bodies_ grows, since the vector holds owning pointers and
    // not the bodies themselves.
    c->body_ = raw;
    bodies_.push_back(std::move(body));
    AddToWorld(*raw);
    return raw;
}

// ---- rigid bodies ----------------------------------------------------------------------

void PhysicsWorldImpl::AddRigidbody(Rigidbody* rb) {
    assert(!rb->body_);
    if (rb->body_) return;
    auto body = std::make_unique<PhysicsBody>(*this, BodyKind::Rigid);
    body->rigidbody = rb;
    body->pose = PoseOf(*rb->transform());
    body->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, body->compound.get());
    body->object = std::make_unique<btRigidBody>(info);
    body->object->setUserPointer(body.get());
    // The component keeps its velocities while it has no body; RemoveRigidbody saves them there,
    // so removing and adding again preserves the motion.
    body->object->setLinearVelocity(ToBt(rb->velocity_));
    body->object->setAngularVelocity(ToBt(rb->angularVelocity_));
    PhysicsBody* raw = body.get();
    rb->body_ = raw;
    bodies_.push_back(std::move(body));
    // Enters the world even with no colliders yet. From here on OwnerOf can find this Rigidbody,
    // which the loop below relies on.
    RebuildRigid(*raw, false);

    // Colliders already in the world below it now move with it.
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>()) {
        // Skips colliders that are not in the world and those with a nearer Rigidbody of their
        // own. One that rode with a Rigidbody further up is taken over.
        if (!c->body_ || c->body_ == raw || OwnerOf(c) != rb) continue;
        if (c->body_->kind == BodyKind::Controller) continue;
        Unplace(c);
        Place(c);
    }
}

void PhysicsWorldImpl::RemoveRigidbody(Rigidbody* rb) {
    PhysicsBody* body = rb->body_;
    if (!body) return;
    rb->velocity_ = FromBt(body->object->getLinearVelocity());
    rb->angularVelocity_ = FromBt(body->object->getAngularVelocity());
    // Gathered before anything is destroyed, because the lists of parts and followers die with the
    // body.
    std::vector<Collider*> riders;
    for (BodyPart& p : body->parts) riders.push_back(p.collider);
    for (PhysicsBody* f : body->followers) {
        riders.push_back(f->parts.front().collider);
        DestroyBody(f);
    }
    for (Collider* c : riders) c->body_ = nullptr;
    // Cleared before the colliders are placed again, or OwnerOf would hand them straight back to
    // this Rigidbody.
    rb->body_ = nullptr;
    DestroyBody(body);
    // They stay in the world: as static colliders or with a Rigidbody further up.
    for (Collider* c : riders) Place(c);
}

void PhysicsWorldImpl::RefreshRigidbody(Rigidbody* rb) {
    if (rb->body_) RebuildRigid(*rb->body_, false);
}

void PhysicsWorldImpl::AddPart(PhysicsBody& body, Collider* c) {
    ColliderGeometry g = c->geometry();
    SanitizeGeometry(g, {});
    BodyPart part;
    part.pose = PoseOf(*c->transform(), body.rigidbody->transform());
    // The shape needs its full world scale, the body's times the part's, axis by axis: (2, 1, 1)
    // and (1, 3, 1) give (2, 3, 1).
    BuildPart(part, c, g, Vector3::Scale(body.pose.scale, part.pose.scale),
              LayerOf(c->gameObject()), layerRows_.data());
    body.parts.push_back(std::move(part));
    c->body_ = &body;
    RebuildRigid(body, false);
}

// Remakes the compound, mass data and filter in place, so pointers to the PhysicsBody stay valid.
// Set `reshape` when a scale changed and the parts' shapes must be made again; without it the
// existing shapes are reused and just the list of parts or the settings are taken up.
void PhysicsWorldImpl::RebuildRigid(PhysicsBody& body, bool reshape) {
    btRigidBody& o = *body.object;
    // Taken out while shape, mass and filter change, then added back by AddToWorld with a new
    // broadphase entry. A body fresh from AddRigidbody is not in the world yet.
    if (o.isInWorld()) world_->removeRigidBody(&o);
    if (reshape) {
        for (BodyPart& p : body.parts) {
            ColliderGeometry g = p.collider->geometry();
            SanitizeGeometry(g, {});
            BuildPart(p, p.collider, g, Vector3::Scale(body.pose.scale, p.pose.scale),
                      LayerOf(p.collider->gameObject()), layerRows_.data());
        }
    }
    Rigidbody& rb = *body.rigidbody;
    // Centre of mass: set by hand, or the colliders' centres weighted by their volumes.
    if (!rb.centerOfMassSet_) {
        Vector3 sum;
        float volume = 0;
        for (const BodyPart& p : body.parts) {
            const float v = ShapeVolume(p.scaled);
            // In the owner's unscaled local space: volumes 1 and 3 at x = 0 and x = 4 put the
            // centre at x = 12 / 4 = 3. Without any volume it falls back to the owner's origin.
            sum += p.pose.TransformPoint(p.localCenter) * v;
            volume += v;
        }
        rb.centerOfMass_ = volume > 0 ? sum / volume : Vector3::zero();
    }
    body.centerOfMass = rb.centerOfMass_;

    // A fresh compound: children in part order, placed around the centre of mass.
    auto compound = std::make_unique<btCompoundShape>();
    for (const BodyPart& p : body.parts) {
        // The offset is taken in local space and scaled afterwards: a centre at x = 2, a centre of
        // mass at 0.5 and a scale of 2 place the child at x = 3. ColliderAt depends on children
        // and parts having the same order.
        const Vector3 origin = Vector3::Scale(
            body.pose.scale, p.pose.TransformPoint(p.localCenter) - body.centerOfMass);
        compound->addChildShape(ToBt(origin, p.pose.rotation), p.shape.get());
    }
    // The object must point at the new compound before the next line frees the old one.
    o.setCollisionShape(compound.get());
    body.compound = std::move(compound);
    // Comes after the swap because the inertia is computed from the new compound.
    ConfigureRigid(body);
    o.setWorldTransform(body.RigidWorldTransform());
    // A shifted centre of mass moves the object's origin although the owner stands still; matching
    // transforms keep Bullet from seeing that as motion.
    o.setInterpolationWorldTransform(o.getWorldTransform());
    AddToWorld(body);
}

void PhysicsWorldImpl::ConfigureRigid(PhysicsBody& body) {
    btRigidBody& o = *body.object;
    const Rigidbody& rb = *body.rigidbody;
    if (rb.isKinematic_) {
        // Zero mass sets Bullet's static flag, which SetKinematicFlags then clears, so the order
        // of these two calls matters.
        o.setMassProps(0, btVector3(0, 0, 0));
        SetKinematicFlags(o, false);
    } else {
        btVector3 inertia(0, 0, 0);
        if (body.parts.empty()) {
            // A solid ball has inertia 0.4 × m × r², and r = 0.5 gives 0.1 × m.
            const float i = 0.1f * rb.mass_;  // a half-metre ball, so torques stay finite
            inertia.setValue(i, i, i);
        } else {
            body.compound->calculateLocalInertia(rb.mass_, inertia);
        }
        // The body may have been kinematic until now; a mass above zero also makes Bullet drop its
        // static flag.
        o.setCollisionFlags(o.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        o.setMassProps(rb.mass_, inertia);
        // A body that moves more than its smallest half size in one tick is swept.
        float smallest = Mathf::Infinity;
        for (const BodyPart& p : body.parts)
            smallest = Mathf::Min(smallest,
                                  p.scaled.kind == ColliderGeometry::Kind::Box
                                      ? Mathf::Min({p.scaled.halfExtents.x, p.scaled.halfExtents.y,
                                                    p.scaled.halfExtents.z})
                                      : p.scaled.radius);
        // Still infinite when there are no parts. A smallest half size of 0.5 sweeps motion beyond
        // 0.5 per step with a ball of radius 0.4.
        if (smallest < Mathf::Infinity) {
            o.setCcdMotionThreshold(smallest);
            o.setCcdSweptSphereRadius(smallest * 0.8f);
        }
    }
    o.updateInertiaTensor();
    // Bullet gives world gravity to dynamic bodies as they are added and whenever it changes.
    // Without this flag AddToWorld would overwrite the zero set on the next line.
    o.setFlags(rb.useGravity_ ? o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                              : o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    o.setGravity(rb.useGravity_ ? ToBt(gravity_) : btVector3(0, 0, 0));
    o.setAngularFactor(rb.freezeRotation_ ? 0 : 1);
    // The zero factor stops new torques and impulses from turning the body but does not end a spin
    // it already has.
    if (rb.freezeRotation_) o.setAngularVelocity(btVector3(0, 0, 0));
    ApplyDamping(body);
}

void PhysicsWorldImpl::ApplyDamping(PhysicsBody& body) {
    const Rigidbody& rb = *body.rigidbody;
    body.object->setDamping(DampingFor(rb.drag_, dampingStep_),
                            DampingFor(rb.angularDrag_, dampingStep_));
}

// ---- world membership ------------------------------------------------------------------

void PhysicsWorldImpl::ComputeFilter(const PhysicsBody& body, int& group, int& mask) const {
    std::uint32_t g = 0, m = 0;
    for (const BodyPart& p : body.parts) {
        // Layers 1 and 3 in one body give group bits 2 + 8 = 10, and the mask takes in whatever
        // either layer may meet.
        g |= 1u << p.tag->layer;
        m |= layerRows_[p.tag->layer];
    }
    // Without parts there is no tag to read, so the Rigidbody's own object supplies the layer.
    if (body.parts.empty() && body.rigidbody) {
        const int layer = LayerOf(body.rigidbody->gameObject());
        g = 1u << layer;
        m = layerRows_[layer];
    }
    group = static_cast<int>(g);
    mask = static_cast<int>(m);
}

void PhysicsWorldImpl::AddToWorld(PhysicsBody& body) {
    // The values stay in the body so that RefreshFilter can tell whether anything changed.
    ComputeFilter(body, body.group, body.mask);
    world_->addRigidBody(body.object.get(), body.group, body.mask);
    // These bodies never fall asleep, so one that is moved or pushed from outside needs no waking.
    if (body.kind != BodyKind::Static) body.object->forceActivationState(DISABLE_DEACTIVATION);
    // Bullet's tree of bodies rebalances a little at every step. A scene load adds thousands
    // of colliders with no step between, which leaves it deep and lopsided and makes each
    // later insertion and removal slower; one pass per body keeps it as shallow as stepping
    // would.
    if (body.kind == BodyKind::Static) broadphase_->m_sets[0].optimizeIncremental(1);
}

void PhysicsWorldImpl::DestroyBody(PhysicsBody* body) {
    world_->removeRigidBody(body->object.get());
    // From the back: a scene unloads newest first, so this stays short however many remain.
    const auto it =
        std::find_if(bodies_.rbegin(), bodies_.rend(),
                     [body](const std::unique_ptr<PhysicsBody>& b) { return b.get() == body; });
    // A reverse iterator's base lies one past its element, so stepping on first gives the element
    // itself: for index 3, base is 4 and the next one's base is 3. The body is freed here and
    // pointers to it are dead afterwards.
    if (it != bodies_.rend()) bodies_.erase(std::next(it).base());
}

void PhysicsWorldImpl::RefreshFilter(PhysicsBody& body) {
    int group = 0, mask = 0;
    ComputeFilter(body, group, mask);
    // Refreshing throws away the body's pairs, so nothing is done when the filter is the same.
    if (group == body.group && mask == body.mask) return;
    body.group = group;
    body.mask = mask;
    btBroadphaseProxy* proxy = body.object->getBroadphaseHandle();
    // Written to the old proxy because Bullet copies group and mask from it when it makes the new
    // one.
    proxy->m_collisionFilterGroup = group;
    proxy->m_collisionFilterMask = mask;
    // Recreating the proxy drops pairs the new filter forbids and finds ones it allows.
    world_->refreshBroadphaseProxy(body.object.get());
}

// ---- the tick --------------------------------------------------------------------------

bool PhysicsWorldImpl::SyncSingle(PhysicsBody& body) {
    BodyPart& p = body.parts.front();
    const int layer = LayerOf(p.collider->gameObject());
    if (layer != p.tag->layer) {
        p.tag->layer = layer;
        RefreshFilter(body);
    }
    if (body.kind == BodyKind::Follower &&
        !p.collider->transform()->IsChildOf(body.rigidbody->transform()))
        return true;
    const WorldPose now = PoseOf(*p.collider->transform());
    if (now.SameAs(p.pose)) return false;
    // The scale is baked into the shape, so a new one is needed; the stored pose can stay old
    // because CreateSingle reads the transform again.
    if (!now.SameScale(p.pose)) return true;
    p.pose = now;
    body.object->setWorldTransform(body.PartWorldTransform());
    world_->updateSingleAabb(body.object.get());  // queries before the next step see it
    return false;
}

// Takes over transform changes of a Rigidbody and its parts. Returns true if a changed scale calls
// for RebuildRigid with new shapes. Colliders that have left the hierarchy are put into
// `detached`, since taking them out here would alter the list being walked.
bool PhysicsWorldImpl::SyncRigid(PhysicsBody& body, std::vector<Collider*>& detached) {
    Rigidbody& rb = *body.rigidbody;
    Transform* t = rb.transform();
    // Requested moves go through the transform first, so the comparison further down picks them up
    // like any other move.
    if (rb.hasPendingPosition_) t->SetPosition(rb.pendingPosition_);
    if (rb.hasPendingRotation_) t->SetRotation(rb.pendingRotation_);
    rb.hasPendingPosition_ = rb.hasPendingRotation_ = false;

    bool layersChanged = false, partsMoved = false, reshape = false;
    for (BodyPart& p : body.parts) {
        if (!p.collider->transform()->IsChildOf(t)) {
            detached.push_back(p.collider);
            continue;
        }
        const int layer = LayerOf(p.collider->gameObject());
        if (layer != p.tag->layer) {
            p.tag->layer = layer;
            layersChanged = true;
        }
        const WorldPose rel = PoseOf(*p.collider->transform(), t);
        if (rel.SameAs(p.pose)) continue;
        // Gathered over the parts before acting, so several rescaled colliders cost one rebuild.
        reshape |= !rel.SameScale(p.pose);
        p.pose = rel;
        partsMoved = true;
    }
    // An empty body takes its layer from its own object, which no tag tracks, so it is checked
    // each time.
    if (layersChanged || body.parts.empty()) RefreshFilter(body);

    const WorldPose now = PoseOf(*t);
    const bool moved = !now.SameAs(body.pose);
    reshape |= !now.SameScale(body.pose);
    // Stored before the early return because RebuildRigid works from this pose and scale.
    body.pose = now;
    if (reshape) return true;
    btRigidBody& o = *body.object;
    if (partsMoved) {
        // Children moved inside the body (a leaning collider): the centre of mass stays put.
        for (std::size_t i = 0; i < body.parts.size(); ++i) {
            const BodyPart& p = body.parts[i];
            const Vector3 origin =
                Vector3::Scale(now.scale, p.pose.TransformPoint(p.localCenter) - body.centerOfMass);
            // The last argument puts off the bounds update, which is done once after the loop.
            body.compound->updateChildTransform(static_cast<int>(i), ToBt(origin, p.pose.rotation),
                                                false);
        }
        body.compound->recalculateLocalAabb();
    }
    if (moved) {
        o.setWorldTransform(body.RigidWorldTransform());
        // A dynamic body is teleported; a kinematic one keeps its last pose so Bullet
        // derives the velocity it pushes with.
        if (!rb.isKinematic_) o.setInterpolationWorldTransform(o.getWorldTransform());
        // Refreshes the bounds at once, so queries made before the next step find the body in its
        // new place.
        world_->updateSingleAabb(&o);
    }
    return false;
}

void PhysicsWorldImpl::SyncBody(PhysicsBody& body) {
    if (body.kind == BodyKind::Rigid) {
        std::vector<Collider*> detached;
        // The body is put right first; each detached collider then leaves it through Unplace,
        // which rebuilds it once more.
        if (SyncRigid(body, detached)) RebuildRigid(body, true);
        for (Collider* c : detached) RebuildCollider(c);
    } else if (SyncSingle(body)) {
        // This frees the body, so the reference must not be used afterwards.
        RebuildCollider(body.parts.front().collider);
    }
}

void PhysicsWorldImpl::SyncAll() {
    // Rebuilding replaces bodies: collect first, rebuild after the walk.
    std::vector<Collider*> reshapeSingles;
    std::vector<PhysicsBody*> reshapeRigids;
    for (auto& body : bodies_) {
        if (body->kind == BodyKind::Rigid) {
            // Detached colliders join the singles, as both need nothing more than RebuildCollider.
            if (SyncRigid(*body, reshapeSingles)) reshapeRigids.push_back(body.get());
        } else if (SyncSingle(*body)) {
            reshapeSingles.push_back(body->parts.front().collider);
        }
    }
    // Rigid bodies are rebuilt in place, so their pointers hold. The others are remembered by
    // collider because their bodies get replaced.
    for (PhysicsBody* b : reshapeRigids) RebuildRigid(*b, true);
    for (Collider* c : reshapeSingles) RebuildCollider(c);
}

void PhysicsWorldImpl::SyncTransforms() {
    SyncAll();
}

void PhysicsWorldImpl::WriteBack() {
    for (auto& body : bodies_) {
        // Kinematic bodies are skipped: their transform drives Bullet, not the other way round.
        if (!body->IsDynamic()) continue;
        const btTransform& w = body->object->getWorldTransform();
        const Quaternion rotation = FromBt(w.getRotation());
        // Steps back from the centre of mass to the owner's origin. A centre at local y = 1, a
        // scale of 2, no rotation and a Bullet origin at y = 5 give y = 3.
        const Vector3 position =
            FromBt(w.getOrigin()) - rotation * Vector3::Scale(body->pose.scale, body->centerOfMass);
        Transform* t = body->rigidbody->transform();
        t->SetPositionAndRotation(position, rotation);
        // Read back what the transform holds, so only a later change counts as a move.
        body->pose = PoseOf(*t);
    }
}

void PhysicsWorldImpl::Step(float dt) {
    // Written this way round so that NaN is refused along with zero and negative steps.
    if (!(dt > 0)) return;
    if (dt != dampingStep_) {
        dampingStep_ = dt;
        for (auto& body : bodies_)
            if (body->kind == BodyKind::Rigid) ApplyDamping(*body);
    }
    // Comes first so that joints and solver work from the transforms as they are now.
    SyncAll();
    for (std::size_t i = 0; i < joints_.size(); ++i) joints_[i]->ApplyForces();
    for (auto& body : bodies_)
        if (body->kind == BodyKind::Rigid)
            body->preStepVelocity = FromBt(body->object->getLinearVelocity());
    // Zero substeps makes Bullet take one step of exactly dt, with no time carried over and no
    // interpolation.
    world_->stepSimulation(dt, 0, dt);
    // Poses are written before the contacts are updated, so code that runs from there sees where
    // the bodies are after the step.
    WriteBack();
    contacts_.Update(*dispatcher_);
}

// ---- joints ----------------------------------------------------------------------------

void PhysicsWorldImpl::AddJoint(SpringJoint* joint) {
    // A joint listed twice would apply its forces twice per step, so a repeated add is ignored.
    if (std::find(joints_.begin(), joints_.end(), joint) == joints_.end()) joints_.push_back(joint);
}

void PhysicsWorldImpl::RemoveJoint(SpringJoint* joint) {
    std::erase(joints_, joint);
}

}  // namespace strike
