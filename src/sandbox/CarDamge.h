// A car's body: it hurts what it hits (its own Damage, 40 unless the template sets one, and the
// tag "Enemy"), sparks where tagged objects hit it, sheds loose pieces (children from index 2)
// as its health passes 80, 60 and 40, and below 20 blows up: blast, child 1 flies off, every body
// loses control, the car panel hides and the car root switches off.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class Damage;
class Manger;
class SoundControol;

class CarDamge : public Behaviour {
public:
    static constexpr int kOwnDamage = 40;

    int Health = 100;
    Ref<Manger> manger;
    Ref<SoundControol> soundControol;

    static void reflect(TypeBuilder<CarDamge>& t);
    void onStart() override;
    void onContactBegin(const Contact& contact) override;

    void Damage(const sy::Damage* damage);
    void Parts();
    void Blast();

private:
    // Detaches a child as a loose physics body of its own, with a small push.
    void shed(SceneObject& piece);
};

}  // namespace sy
