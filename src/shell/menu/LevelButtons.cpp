#include "shell/menu/LevelButtons.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/BuildList.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "shell/menu/LevelScelection.h"
#include "shell/menu/LevelUnlock.h"
#include "shell/StoredKeys.h"

namespace sy {

void LevelButtons::reflect(TypeBuilder<LevelButtons>& t) {
    t.field("ButtonTemplate", &LevelButtons::ButtonTemplate).field("Selection", &LevelButtons::Selection);
    t.field("Columns", &LevelButtons::Columns).field("Cell", &LevelButtons::Cell);
    t.field("EmptyNote", &LevelButtons::EmptyNote);
}

std::vector<std::string> LevelButtons::levelScenes() {
    std::vector<std::pair<int, std::string>> found;
    if (const BuildList* list = engine().buildList())
        for (const auto& name : list->scenes())
            if (int n = keys::levelNumber(name); n >= 1) found.emplace_back(n, name);
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& f : found) names.push_back(f.second);
    return names;
}

void LevelButtons::onCreate() {
    const std::vector<std::string> levels = levelScenes();
    if (EmptyNote) EmptyNote->setActive(levels.empty());
    if (levels.empty()) return;
    if (!ButtonTemplate || !Selection) {
        log::error("LevelButtons on '", object().path(), "': needs ButtonTemplate and Selection");
        return;
    }
    const int columns = std::max(1, Columns);
    const int count = static_cast<int>(levels.size());
    const int rows = (count + columns - 1) / columns;
    const int used = std::min(count, columns);
    SceneObject* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        SceneObject& b = instantiate(*ButtonTemplate, &object());
        b.setName(levels[static_cast<size_t>(i)]);
        if (UiRect* rect = b.get<UiRect>())
            rect->offset = {(static_cast<float>(i % columns) - static_cast<float>(used - 1) / 2) * Cell.x,
                            (static_cast<float>(rows - 1) / 2 - static_cast<float>(i / columns)) * Cell.y};
        if (SceneObject* label = b.findChild("Label"))
            if (UiText* text = label->get<UiText>()) text->setText(std::to_string(keys::levelNumber(b.name())));
        if (Button* button = b.get<Button>()) button->onClick.add(*Selection, "LoadLevel", OpArg(b.name()));
        SceneObject* lock = b.findChild("Lock");
        // The first level in the build is always open; every other one waits for the one before.
        if (previous) {
            auto& unlock = b.add<LevelUnlock>();
            unlock.PreviousLevel.reset(previous);
            unlock.lockImage.reset(lock);
        } else if (lock) {
            lock->setActive(false);
        }
        previous = &b;
    }
}

}  // namespace sy
