#include "shell/display/TextureMover.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/render/Renderer.h"

namespace sy {

void TextureMover::reflect(TypeBuilder<TextureMover>& t) {
    t.field("thimat", &TextureMover::thimat).field("Speed", &TextureMover::Speed);
}

float TextureMover::offsetAt(double t, float period) {
    // A period of 0 would divide by zero: the texture then stands still.
    if (!(period != 0) || !std::isfinite(period)) return 0;
    double turns = t / period;
    turns -= std::floor(turns);
    return static_cast<float>(turns);
}

void TextureMover::onUpdate() {
    if (Renderer* r = thimat.get()) r->material().setTextureOffset("_MainTex", {offsetAt(time().time, Speed.x), 0});
}

}  // namespace sy
