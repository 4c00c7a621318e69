// The hint hand of a level: fully shown until the player touches it (its object needs a
// collider), then its image fades out over about two seconds and the hand hides for the rest
// of the scene. Switched off and on again mid-fade it shows at full opacity and waits for a new
// touch, while the fade keeps the opacity it had reached for its next run.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class UiImage;

class Intro31 : public Behaviour {
public:
    bool fade = false;       // touched and fading
    bool Once = false;       // faded out; stays hidden
    Ref<UiImage> FadeImage;  // the image whose opacity fades
    float x = 1;             // current opacity

    static void reflect(TypeBuilder<Intro31>& t);
    void onEnable() override;
    void onPointerDown() override;
    void onLateUpdate() override;

private:
    void show(float alpha);

    bool reported_ = false;
};

}  // namespace sy
