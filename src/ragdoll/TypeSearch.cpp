/*
 * Looks up behaviours and operations by name through their registered type data, so a caller needs
 * no header of theirs.
 */
#include "ragdoll/TypeSearch.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace sy {

Behaviour* findBehaviourByType(std::string_view typeName) {
    Behaviour* found = nullptr;
    engine().visitLive(
        [&](SceneObject& o) {
            // The visit is not cut short by a match, so later objects return here and the first
            // one stands.
            if (found) return;
            for (auto& b : o.behaviours())
                if (!b->dying() && b->isActiveAndEnabled() && b->type() && b->type()->name == typeName) {
                    found = b.get();
                    return;
                }
        },
        false);
    return found;
}

bool callOperation(Behaviour& target, std::string_view op) {
    const TypeInfo* t = target.type();
    const OpInfo* info = t ? t->op(op) : nullptr;
    // An operation that takes an argument counts as missing, since only an empty OpArg is passed.
    if (!info || info->arg != OpArgKind::None) return false;
    info->call(target, OpArg{});
    return true;
}

}  // namespace sy
