#include "shell/settings/HandedLayout.h"

#include "platform/core/Reflect.h"
#include "platform/services/DisplaySettings.h"
#include "platform/ui/UiRect.h"

namespace sy {

void HandedLayout::reflect(TypeBuilder<HandedLayout>& t) { t.field("Controls", &HandedLayout::Controls); }

void HandedLayout::follow() {
    if (leftHanded() == mirrored_) return;
    mirrored_ = !mirrored_;
    // Mirroring twice gives the authored layout back exactly: every step is its own inverse.
    for (auto& control : Controls) {
        UiRect* r = control.get();
        if (!r) continue;
        const float minX = r->anchorMin.x;
        r->anchorMin.x = 1 - r->anchorMax.x;
        r->anchorMax.x = 1 - minX;
        r->pivot.x = 1 - r->pivot.x;
        r->offset.x = -r->offset.x;
    }
}

}  // namespace sy
