/*
 * Exposes both settings to reflection under their exact member names.
 */
#include "ragdoll/Damage.h"

#include "platform/core/Reflect.h"

namespace sy {

void Damage::reflect(TypeBuilder<Damage>& t) {
    t.field("DamgeValue", &Damage::DamgeValue);
    t.field("HealthValue", &Damage::HealthValue);
}

}  // namespace sy
