// A star piece: it spins, bursts out with a random throw each time it is switched on and goes
// back to where it started when switched off.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class RigidBody;

class StarScript : public Behaviour {
public:
    Ref<RigidBody> rg2D;       // its own body, looked up on creation
    Vec3 m_originalPos{0, 0, 0};  // local position before its first frame

    static void reflect(TypeBuilder<StarScript>& t);

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

private:
    bool started_ = false;
};

}  // namespace sy
