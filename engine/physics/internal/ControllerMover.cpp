/*
 * Moves an upright capsule through a Bullet world by repeated sweeps and works out where it ends
 * and what it touched, without moving anything in the world. Move splits the motion and makes one
 * or two attempts through Run; Run hands up to three passes to Slide; Slide asks Sweep for the
 * nearest hit, advances, records it and bends what is left of the motion. The position runs
 * through the passes by reference while flags and hits gather in one Attempt, so a rejected
 * attempt is dropped whole.
 */
#include "engine/physics/internal/ControllerMover.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/QueryFilter.h"

namespace strike {
namespace {
constexpr int kMaxSlides = 4;        // sweeps per pass: enough for a corner and a slope
constexpr float kMinMotion = 1e-6f;  // metres
// The end height must beat the asked-for rise by this many metres to count as a climb, so rounding
// in the sweeps is not taken for a step.
constexpr float kClimbTolerance = 1e-4f;
constexpr float kMinFacing = 0.05f;  // caps the back-off when a surface is nearly grazed

Vector3 Horizontal(const Vector3& v) {
    return {v.x, 0, v.z};
}

void AddFlag(CollisionFlags& flags, CollisionFlags bit) {
    flags = flags | bit;
}
}  // namespace

// The world and capsule are held by reference and must outlive the mover; the settings are copied.
// A limit of 45 degrees gives 0.7071 - 0.0001 = 0.7070, and the slack keeps a slope right at the
// limit walkable despite rounding in its normal.
ControllerMover::ControllerMover(const btCollisionWorld& world, const btConvexShape& capsule,
                                 const MoverSettings& settings)
    : world_(world),
      capsule_(capsule),
      settings_(settings),
      minWalkableUp_(std::cos(Mathf::Clamp(settings.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad) -
                     1e-4f) {}

bool ControllerMover::Walkable(const Vector3& normal) const {
    return normal.y >= minWalkableUp_;
}

MoverResult ControllerMover::Move(const Vector3& start, const Vector3& motion) const {
    const float rise = motion.y;
    const Vector3 side = Horizontal(motion);
    const bool walking = settings_.grounded && side.sqrMagnitude() > kMinMotion * kMinMotion;
    const float stepUp = walking ? Mathf::Max(0.0f, settings_.stepOffset) : 0;
    // With a 0.3 step and a 0.2 kerb, the capsule goes up 0.3, across, then down 0.1 until the
    // skin stops it: it ends 0.2 higher, which counts as climbed.
    Attempt attempt = Run(start, side, rise, stepUp);
    if (stepUp > 0) {
        // The step is kept only when it climbed onto walkable ground, or when nothing was in
        // the way (then it holds the controller to ground that falls away under it).
        const bool climbed =
            attempt.result.center.y > start.y + Mathf::Max(rise, 0.0f) + kClimbTolerance;
        if (climbed ? attempt.endsOnSteepGround : attempt.blockedSideways)
            attempt = Run(start, side, rise, 0);
    }
    return std::move(attempt.result);
}

ControllerMover::Attempt ControllerMover::Run(const Vector3& start, const Vector3& side, float rise,
                                              float stepUp) const {
    Attempt out;
    Vector3 position = start;
    const float upward = Mathf::Max(rise, 0.0f);
    float raised = 0;
    if (upward + stepUp > 0) {
        Slide(position, Vector3::up() * (upward + stepUp), Pass::Up, out);
        // A ceiling may cut the rise short, so what was really gained is measured. With a rise of
        // 0.1, a step of 0.3 and a stop at 0.25, the down pass takes back 0.15 and the asked-for
        // 0.1 stays.
        raised = position.y - start.y;
    }
    if (side.sqrMagnitude() > kMinMotion * kMinMotion) Slide(position, side, Pass::Side, out);
    // Take back the part of the rise that was only the step, then go down as asked.
    const float down = Mathf::Max(-rise, 0.0f) + Mathf::Max(0.0f, raised - upward);
    if (down > 0) Slide(position, Vector3::down() * down, Pass::Down, out);
    out.result.center = position;
    return out;
}

void ControllerMover::Slide(Vector3& position, const Vector3& motion, Pass pass,
                            Attempt& out) const {
    const float skin = Mathf::Max(0.0f, settings_.skinWidth);
    Vector3 remaining = motion;
    for (int i = 0; i < kMaxSlides; ++i) {
        const float length = remaining.magnitude();
        if (length < kMinMotion) return;
        const Vector3 direction = remaining / length;
        // Looks one skin width past the end, so a surface the capsule would finish too close to is
        // found as well.
        const SweepHit hit = Sweep(position, direction, length + skin);
        if (!hit.collider) {
            position += remaining;
            return;
        }
        // Stop skinWidth short of the surface, measured along its normal.
        const float facing = Mathf::Max(-Vector3::Dot(direction, hit.normal), kMinFacing);
        // Head on, a hit at 1.0 with a 0.08 skin allows 0.92. The lower bound of 0 means a capsule
        // already inside the skin stays put instead of being pushed back.
        const float travel = Mathf::Clamp(hit.distance - skin / facing, 0.0f, length);
        position += direction * travel;

        auto& hits = out.result.hits;
        const bool seen = std::any_of(hits.begin(), hits.end(), [&](const MoverHit& h) {
            return h.collider == hit.collider;
        });
        if (!seen) hits.push_back({hit.collider, hit.point, hit.normal, direction, travel});

        const bool walkable = Walkable(hit.normal);
        Vector3 plane = hit.normal;
        CollisionFlags& flags = out.result.flags;
        switch (pass) {
            case Pass::Up:
                AddFlag(flags, CollisionFlags::Above);
                return;
            case Pass::Down:
                AddFlag(flags, CollisionFlags::Below);
                // Overwritten at each hit of the down pass, so sliding off a steep face onto flat
                // ground clears it.
                out.endsOnSteepGround = !walkable;
                if (walkable) return;  // standing: no sliding down gentle slopes
                break;
            case Pass::Side:
                if (walkable) {
                    AddFlag(flags, CollisionFlags::Below);
                } else {
                    AddFlag(flags, hit.normal.y < -minWalkableUp_ ? CollisionFlags::Above
                                                                  : CollisionFlags::Sides);
                    out.blockedSideways = true;
                    // Too steep to climb: slide along it as if it were a vertical wall.
                    const Vector3 wall = Horizontal(hit.normal).normalized();
                    if (wall.sqrMagnitude() > 0) plane = wall;
                }
                break;
        }
        remaining = direction * (length - travel);
        // Removes the part that presses into the surface: on a 30 degree slope a push of 1 becomes
        // 0.75 forward and 0.43 up.
        remaining -= plane * Vector3::Dot(remaining, plane);
        if (Vector3::Dot(remaining, motion) <= 0) return;  // would turn back: stop
    }
}

ControllerMover::SweepHit ControllerMover::Sweep(const Vector3& from, const Vector3& direction,
                                                 float length) const {
    QueryFilter filter;
    filter.layers = settings_.layers;
    filter.hitTriggers = false;
    filter.ignoreObject = settings_.self;
    filter.ignoreHierarchy = settings_.selfRoot;
    SweepCallback cb(filter, SweepCallback::StartOverlaps::Block, ToBt(direction));
    const btTransform a(btQuaternion::getIdentity(), ToBt(from));
    const btTransform b(btQuaternion::getIdentity(), ToBt(from + direction * length));
    world_.convexSweepTest(&capsule_, a, b, cb);
    SweepHit hit;
    // A null collider tells Slide that the way is free.
    if (!cb.nearest.collider) return hit;
    hit.collider = cb.nearest.collider;
    hit.distance = cb.nearest.fraction * length;
    hit.normal = FromBt(cb.nearest.normal).normalized();
    hit.point = FromBt(cb.nearest.point);
    return hit;
}

}  // namespace strike
