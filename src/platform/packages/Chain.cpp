/*
 * Builds a chain of rigid bodies, each hinged to the one before, from a start anchor to an end
 * anchor or hanging free. onStart builds the links when the list is empty and otherwise takes over
 * those already listed. Either way adopt gives each link a callback that removes dead entries from
 * the list, so links keeps to what still exists. build may be called again: it destroys the old
 * links first.
 */
#include "platform/packages/Chain.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/packages/Link.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace sy {
namespace {

// Beyond this count the links get longer instead of more numerous.
constexpr int kMaxLinks = 200;

// The default link: a steel-grey capsule with the game's dark outline, 1 x 0.33 units, made once.
std::shared_ptr<const Sprite> defaultLinkSprite() {
    static const std::shared_ptr<const Sprite> sprite = [] {
        // Runs once, and a failure is kept as well: the error is logged a single time and build
        // then makes links without a picture.
        std::string error;
        auto s = spriteFromJson("packages/chain-link",
                                R"({"shape": "capsule", "size": [1.0, 0.33], "fill": "#8d99ae",
                                    "outline": {"color": "#1b1b1f", "width": 0.08}, "pixelsPerUnit": 100})",
                                "packages/chain-link (built in)", error);
        if (!s) log::error("Chain: default link sprite: ", error);
        return std::shared_ptr<const Sprite>(std::move(s));
    }();
    return sprite;
}

}  // namespace

void Chain::reflect(TypeBuilder<Chain>& t) {
    t.field("startAnchor", &Chain::startAnchor);
    t.field("endAnchor", &Chain::endAnchor);
    t.field("length", &Chain::length);
    t.field("linkLength", &Chain::linkLength);
    t.field("linkWidth", &Chain::linkWidth);
    t.field("linkMass", &Chain::linkMass);
    t.field("linkSprite", &Chain::linkSprite);
    t.field("sortingOrder", &Chain::sortingOrder);
    t.field("links", &Chain::links);
    t.op("Build", &Chain::Build);
    t.op("CutAt", &Chain::CutAt);
}

void Chain::onStart() {
    if (links.empty()) {
        build();
        return;
    }
    // Links that were already in the list did not pass through build in this run, so their
    // callbacks have to be set here.
    for (auto& l : links)
        if (SceneObject* o = l.get()) adopt(*o);
}

void Chain::CutAt(SceneObject* hit) { cutChainAt(hit); }

// The pointers are a snapshot and do not follow later destruction; entries whose object is gone
// are skipped.
std::vector<SceneObject*> Chain::liveLinks() const {
    std::vector<SceneObject*> out;
    for (auto& l : links)
        if (SceneObject* o = l.get()) out.push_back(o);
    return out;
}

// Adds a Link component only where the object has none, so an existing one keeps its hinge.
void Chain::adopt(SceneObject& linkObject) {
    Link* link = linkObject.get<Link>();
    if (!link) link = &linkObject.add<Link>();
    // The callback holds a Ref and looks the chain up when it runs, so a link that outlives its
    // chain does nothing.
    Ref<Chain> self(this);
    // A destroyed link reads as empty everywhere from the moment it dies, so dropping the
    // empty entries drops exactly the links that are gone.
    link->removeMeFromList = [self](SceneObject&) {
        if (Chain* c = self.get()) std::erase_if(c->links, [](const Ref<SceneObject>& r) { return !r; });
    };
}

// Returns the number of links made, or 0 on failure. The old links go before the anchors are
// checked, so a failed build leaves the chain empty.
int Chain::build() {
    for (auto& l : links)
        if (SceneObject* o = l.get()) engine().destroy(*o);
    links.clear();

    SceneObject* start = startAnchor.get();
    if (!start) {
        log::error("Chain '", object().path(), "': no start anchor, no links made");
        return 0;
    }
    SceneObject* end = endAnchor.get();
    const Vec2 from = Vec2(start->position());
    // Without an end anchor the chain is laid straight down. A negative length counts as 0 and is
    // then rejected below as nothing to span.
    const Vec2 to = end ? Vec2(end->position()) : from + Vec2(0, -std::max(length, 0.0f));
    const Vec2 span = to - from;
    const float distance = glm::length(span);
    // Written as negated comparisons so that NaN fails them too. The distance test also protects
    // the division that gives dir.
    if (!(distance > 1e-3f) || !(linkLength > 0) || !(linkWidth > 0)) {
        log::error("Chain '", object().path(), "': nothing to span (length ", distance, ", link ", linkLength, " x ",
                   linkWidth, ")");
        return 0;
    }
    // The link length is adjusted to fill the span exactly: a distance of 5.2 with links of 1
    // gives 5 links of 1.04. A very short span still gets one link.
    const int count = std::clamp(int(std::lround(distance / linkLength)), 1, kMaxLinks);
    const float step = distance / float(count);
    const Vec2 dir = span / distance;
    const float angle = std::atan2(dir.y, dir.x) * kRadToDeg;

    std::shared_ptr<const Sprite> sprite = linkSprite.ptr ? linkSprite.ptr : defaultLinkSprite();
    // The picture is stretched to a link and a little beyond, so neighbours overlap at the pins.
    const Vec2 drawn{step + linkWidth * 0.6f, linkWidth * 1.4f};
    // With a step of 1.04 and a width of 0.3 the picture is drawn 1.22 x 0.42, whatever the
    // sprite's own size.
    const Vec2 scale = sprite ? drawn / sprite->size() : Vec2(1, 1);

    // The body that the next link hangs from; it moves along the chain as the loop runs.
    RigidBody* previous = start->getInParent<RigidBody>();
    for (int i = 0; i < count; ++i) {
        SceneObject& o = engine().createObject("Link " + std::to_string(i), &object());
        // Places the link's centre half a step in, at 0.52, 1.56 and so on for a step of 1.04, so
        // neighbouring ends meet at the hinges.
        o.setPosition(Vec3(from + dir * (step * (float(i) + 0.5f)), object().position().z));
        o.setEulerAngles({0, 0, angle});
        o.setLocalScale({scale.x, scale.y, 1});
        if (sprite) {
            auto& r = o.add<SpriteRenderer>();
            r.setSprite(sprite);
            r.sortingOrder = sortingOrder;
        }
        auto& body = o.add<RigidBody>();
        body.setMass(linkMass);
        // Collider and anchors are in the link's local space, so dividing by the scale undoes the
        // picture's stretch and leaves a box of step x linkWidth in the world.
        o.add<BoxCollider>().setSize({step / scale.x, linkWidth / scale.y});

        auto& hinge = o.add<HingeJoint>();
        hinge.setAnchor({-0.5f * step / scale.x, 0});
        hinge.setConnectedBody(previous);  // nullptr: the world, at the start anchor
        // With no body to connect to, the world point must be given by hand.
        if (!previous) {
            hinge.setAutoConfigureConnectedAnchor(false);
            hinge.setConnectedAnchor(from);
        }
        auto& link = o.add<Link>();
        link.setHinge(&hinge);
        adopt(o);
        links.emplace_back(&o);
        previous = &body;
    }
    // The last link gets a second hinge at its far end. The list cannot be empty here, since count
    // is at least 1.
    if (end) {
        SceneObject& last = *links.back().get();
        auto& hold = last.add<HingeJoint>();
        hold.setAnchor({0.5f * step / scale.x, 0});
        RigidBody* endBody = end->getInParent<RigidBody>();
        hold.setConnectedBody(endBody);
        if (!endBody) {
            hold.setAutoConfigureConnectedAnchor(false);
            hold.setConnectedAnchor(to);
        }
    }
    return count;
}

}  // namespace sy
