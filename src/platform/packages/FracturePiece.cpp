/*
 * Takes a piece of debris from its first frame to its removal. Enabling puts the piece in one
 * static list shared by all pieces and disabling takes it out; the limit on pieces is counted over
 * that list. Each update gathers rest time until startFade has run, then lowers the sprite's alpha
 * until the object is destroyed. Fading is one-way, as nothing here clears the flag.
 */
#include "platform/packages/FracturePiece.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"

namespace sy {
namespace {

// Live pieces, oldest first. Pieces are scene objects, so a scene load takes them with it.
std::vector<FracturePiece*>& pieces() {
    static std::vector<FracturePiece*> list;
    return list;
}

}  // namespace

void FracturePiece::reflect(TypeBuilder<FracturePiece>& t) {
    t.field("source", &FracturePiece::source);
    t.field("restTime", &FracturePiece::restTime);
    t.field("fadeTime", &FracturePiece::fadeTime);
}

void FracturePiece::onEnable() {
    if (listed_) return;
    // The age is zero only until the first update, so a piece switched off and on again later
    // keeps the height it started from.
    if (age_ == 0) startY_ = object().position().y;
    auto& list = pieces();
    list.push_back(this);
    listed_ = true;
    // The newest kMaxPieces stay; older ones make room by fading out.
    int kept = 0;
    // Counts from the newest and skips pieces already fading: with 65 others, the oldest is the
    // 65th and starts to fade. startFade leaves the list alone, so the iterators stay valid.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (!(*it)->fading_ && ++kept > kMaxPieces) (*it)->startFade();
}

void FracturePiece::onDisable() {
    std::erase(pieces(), this);
    listed_ = false;
}

void FracturePiece::startFade() {
    if (fading_) return;
    fading_ = true;
    const auto* look = object().get<SpriteRenderer>();
    startAlpha_ = look ? look->color.a : 1.0f;
    alpha_ = 1;
}

void FracturePiece::onUpdate() {
    const float dt = time().deltaTime;
    if (!fading_) {
        age_ += dt;
        if (const RigidBody* body = object().get<RigidBody>()) {
            if (body->position().y < startY_ - kFallDepth) {
                destroy(object());  // out of sight below the world: no fade to watch
                return;
            }
            const bool still = !body->isAwake() ||
                               (glm::length(body->velocity()) < kRestSpeed && std::abs(body->angularVelocity()) < kRestSpin);
            if (still) rested_ += dt;
        }
        // With a restTime of 2, the fade starts after 2 seconds of rest or at an age of 8.
        if (restTime > 0 && (rested_ >= restTime || age_ >= kRestlessFactor * restTime)) startFade();
        if (!fading_) return;
    }
    // alpha_ is the share of the starting alpha that is left; a fadeTime of zero or less uses it
    // up in one update.
    alpha_ -= fadeTime > 0 ? dt / fadeTime : 1.0f;
    if (auto* look = object().get<SpriteRenderer>()) look->color.a = startAlpha_ * std::max(alpha_, 0.0f);
    if (alpha_ <= 0) {
        if (!object().dying()) destroy(object());
    }
}

int FracturePiece::count() { return static_cast<int>(pieces().size()); }

bool isPieceOf(const SceneObject& object, const SceneObject& source) {
    const auto* piece = object.getInParent<FracturePiece>();
    return piece && piece->source.get() == &source;
}

}  // namespace sy
