/*
 * Clones one skin set template at the origin when its object is created, picking it by the stored
 * index; with no usable template it logs an error and clones nothing.
 */
#include "shell/skins/SkinOnLoad.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/services/Settings.h"
#include "shell/StoredKeys.h"

namespace sy {

void SkinOnLoad::reflect(TypeBuilder<SkinOnLoad>& t) { t.field("Skins", &SkinOnLoad::Skins); }

int SkinOnLoad::chosenSet(int stored) const {
    // The range is tested first, so a negative index is never cast. With three filled entries, 3
    // or -1 gives 0.
    auto usable = [&](int i) { return i >= 0 && i < static_cast<int>(Skins.size()) && Skins[static_cast<size_t>(i)]; };
    if (usable(stored)) return stored;
    if (usable(0)) return 0;
    return -1;
}

void SkinOnLoad::onCreate() {
    const int stored = settings().getInt(keys::Skin, 0);
    const int set = chosenSet(stored);
    if (set < 0) {
        log::error("SkinOnLoad on '", object().path(), "': no skin set template to clone");
        return;
    }
    if (set != stored) log::error("stored Skin ", stored, " names no skin set; using skin set ", set);
    instantiate(*Skins[static_cast<size_t>(set)], Vec3{0, 0, 0}, Quat{1, 0, 0, 0});
}

}  // namespace sy
