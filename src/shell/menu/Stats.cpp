/*
 * Copies the stored score into the label once, on start, with 0 as the fallback; later changes are
 * not followed here.
 */
#include "shell/menu/Stats.h"

#include <string>

#include "platform/core/Reflect.h"
#include "platform/services/Settings.h"
#include "platform/ui/UiText.h"
#include "shell/StoredKeys.h"

namespace sy {

void Stats::reflect(TypeBuilder<Stats>& t) { t.field("InfiniteScore", &Stats::InfiniteScore); }

void Stats::onStart() {
    if (InfiniteScore) InfiniteScore->setText(std::to_string(settings().getInt(keys::InfScore, 0)));
}

}  // namespace sy
