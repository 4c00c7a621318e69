#include "shell/skins/SkinSetMarks.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/services/Settings.h"
#include "shell/StoredKeys.h"
#include "shell/skins/SkinOnLoad.h"

namespace sy {

void SkinSetMarks::reflect(TypeBuilder<SkinSetMarks>& t) {
    t.field("InUse", &SkinSetMarks::InUse).field("Locks", &SkinSetMarks::Locks);
}

const char* SkinSetMarks::unlockLevel(int set) {
    switch (set) {
        case 1: return "Level20";
        case 2: return "Level40";
        default: return "";
    }
}

void SkinSetMarks::onEnable() {
    // The set in use is the one the skin loader clones for the stored choice, which falls back
    // to the first set when the stored value names none.
    const int stored = settings().getInt(keys::Skin, 0);
    const SkinOnLoad* loader = engine().findFirst<SkinOnLoad>();
    const int inUse = loader ? loader->chosenSet(stored) : stored;
    for (size_t i = 0; i < InUse.size(); ++i)
        if (SceneObject* badge = InUse[i].get()) badge->setActive(int(i) == inUse);
    for (size_t i = 0; i < Locks.size(); ++i) {
        SceneObject* lock = Locks[i].get();
        if (!lock) continue;
        const char* level = unlockLevel(int(i));
        lock->setActive(*level != '\0' && !keys::levelWon(level));
    }
}

}  // namespace sy
