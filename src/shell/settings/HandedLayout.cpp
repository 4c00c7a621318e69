/*
 * Compares the stored setting with the current state on enable and on each update, and moves the
 * controls only when the two differ. Mirroring saves each placement first, and switching back
 * restores those copies by index.
 */
#include "shell/settings/HandedLayout.h"

#include "platform/core/Reflect.h"
#include "platform/services/DisplaySettings.h"
#include "platform/ui/UiRect.h"

namespace sy {

void HandedLayout::reflect(TypeBuilder<HandedLayout>& t) { t.field("Controls", &HandedLayout::Controls); }

void HandedLayout::follow() {
    if (leftHanded() == mirrored_) return;
    mirrored_ = !mirrored_;
    if (!mirrored_) {
        for (std::size_t i = 0; i < Controls.size() && i < authored_.size(); ++i)
            if (UiRect* r = Controls[i].get()) {
                const Placement& p = authored_[i];
                r->anchorMin = p.anchorMin, r->anchorMax = p.anchorMax, r->pivot = p.pivot, r->offset = p.offset;
            }
        return;
    }
    authored_.assign(Controls.size(), Placement{});
    for (std::size_t i = 0; i < Controls.size(); ++i) {
        UiRect* r = Controls[i].get();
        if (!r) continue;
        authored_[i] = {r->anchorMin, r->anchorMax, r->pivot, r->offset};
        // The new minimum comes from the old maximum, which keeps them in order: 0.1 to 0.3
        // becomes 0.7 to 0.9.
        r->anchorMin.x = 1 - authored_[i].anchorMax.x;
        r->anchorMax.x = 1 - authored_[i].anchorMin.x;
        r->pivot.x = 1 - r->pivot.x;
        r->offset.x = -r->offset.x;
    }
}

}  // namespace sy
