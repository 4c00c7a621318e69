#include "sandbox/Manger.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace sy {

void Manger::reflect(TypeBuilder<Manger>& t) {
    t.field("MainPlayer", &Manger::MainPlayer);
    t.field("Blood", &Manger::Blood);
    t.field("Sparks", &Manger::Sparks);
    t.field("BlastFX", &Manger::BlastFX);
    t.op("UIOFF", &Manger::UIOFF);
    t.op("ChangePlayerEvent", &Manger::ChangePlayerEvent);
}

void Manger::onCreate() { intence.reset(this); }

void Manger::onStart() {
    intence.reset(this);
    uIForFreeToPlay.reset(engine().findFirst<ControlPanels>());
}

void Manger::UIOFF() {
    if (ControlPanels* panels = uIForFreeToPlay.get()) panels->hideAll();
}

void Manger::ChangePlayerEvent() {
    ChangePlayer.fire();
    UIOFF();
}

}  // namespace sy
