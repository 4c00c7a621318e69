#include "ragdoll/explosions/BlastWave.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PointEffector.h"

namespace sy {

void BlastWave::reflect(TypeBuilder<BlastWave>& t) {
    t.field("pushTime", &BlastWave::pushTime);
    t.field("lifeTime", &BlastWave::lifeTime);
}

void BlastWave::onEnable() {
    if (bornAt_ == 0) {
        bornAt_ = time().time;
        destroy(object(), lifeTime);
    }
}

void BlastWave::onUpdate() {
    if (!solidOff_) {
        // A collider is in the world once a step's sync built it; that step's contacts were
        // dispatched before this update, so the explosion has had its one touch.
        bool built = false;
        for (auto& b : object().behaviours())
            if (auto* c = dynamic_cast<Collider*>(b.get()); c && !c->isTrigger() && c->inWorld()) built = true;
        if (built) {
            for (auto& b : object().behaviours())
                if (auto* c = dynamic_cast<Collider*>(b.get()); c && !c->isTrigger()) c->setEnabled(false);
            solidOff_ = true;
        }
    }
    if (!pushOff_ && time().time - bornAt_ >= pushTime) {
        std::vector<PointEffector*> effectors;
        object().getAllInChildren(effectors);
        for (PointEffector* e : effectors) e->setEnabled(false);
        pushOff_ = true;
    }
}

}  // namespace sy
