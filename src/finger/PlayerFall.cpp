/*
 * Registers the ragdoll player's fields and its GameBegin and Die operations for reflection, under
 * the same names as in PlayerControl's table.
 */
#include "finger/PlayerFall.h"

#include "platform/core/Reflect.h"

namespace sy {

void PlayerFall::reflect(TypeBuilder<PlayerFall>& t) {
    t.field("m_fingerEffect", &PlayerFall::m_fingerEffect);
    t.field("m_fingerPosition", &PlayerFall::m_fingerPosition);
    t.field("m_fingerOnScreen", &PlayerFall::m_fingerOnScreen);
    t.field("Play", &PlayerFall::Play);
    t.op("GameBegin", &PlayerFall::GameBegin).op("Die", &PlayerFall::Die);
}

}  // namespace sy
