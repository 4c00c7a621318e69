/*
 * Gathers the selectable bodies afresh on each press, sorts them by x and calls the chosen one's
 * own select(). No place in the row is kept between presses; it is found again from the manager's
 * MainPlayer, so bodies spawned or lost in between need no bookkeeping.
 */
#include "sandbox/PadBodyPicker.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "sandbox/CarSelect.h"
#include "sandbox/Manger.h"
#include "sandbox/MovementStick.h"
#include "sandbox/carController.h"
#include "sandbox/PlayerSelect.h"

namespace sy {

namespace {

struct Choice {
    SceneObject* body;
    float x;
    bool controlled;  // its walking or driving control is on: it is the one the pad moves now
    std::function<void()> select;
};

template <class T>
void collect(std::vector<Choice>& out) {
    for (T* s : engine().findAll<T>()) {
        SceneObject* body = s->body();
        if (!body || s->click || !s->isActiveAndEnabled() || !body->activeInHierarchy()) continue;
        const bool controlled = s->movement.get() && s->movement->enabled();
        out.push_back({body, body->position().x, controlled, [s] { s->select(); }});
    }
}

}  // namespace

void PadBodyPicker::onUpdate() {
    if (input().padButtonWentDown(PadButton::Y)) pickNext();
}

bool PadBodyPicker::pickNext() {
    std::vector<Choice> choices;
    collect<PlayerSelect>(choices);
    collect<CarSelect>(choices);
    if (choices.empty()) return false;
    // Stable, so bodies at the same x keep their collected order, walkers before cars.
    std::stable_sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) { return a.x < b.x; });
    const Manger* m = Manger::intence.get();
    const SceneObject* current = m ? m->MainPlayer.get() : nullptr;
    // MainPlayer still names a body that has lost control, so its control must also be on;
    // otherwise the pick starts from the middle of the view.
    auto at = std::find_if(choices.begin(), choices.end(), [&](const Choice& c) { return c.body == current && c.controlled; });
    if (at != choices.end()) {
        ++at;
        // With bodies at x -3, 1 and 6 and control at 6, the step runs off the end and wraps to
        // -3. A lone controlled body is simply selected again.
        if (at == choices.end()) at = choices.begin();
    } else {
        const Camera* cam = Camera::main();
        const float middle = cam ? cam->object().position().x : 0.0f;
        at = std::min_element(choices.begin(), choices.end(), [&](const Choice& a, const Choice& b) {
            return std::abs(a.x - middle) < std::abs(b.x - middle);
        });
    }
    at->select();
    return true;
}

}  // namespace sy
