/*
 * Queues a text block in world space: draw drops text that cannot show, tests the rough box from
 * worldBounds against the view, then queues the text under the object's own transform.
 */
#include "platform/render/TextMesh.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"

namespace sy {

void TextMesh::reflect(TypeBuilder<TextMesh>& t) {
    t.field("text", &TextMesh::text);
    t.field("characterSize", &TextMesh::characterSize);
    t.field("color", &TextMesh::color);
    t.field("bold", &TextMesh::bold);
    t.field("alignment", &TextMesh::alignment);
    t.field("anchor", &TextMesh::anchor);
    t.field("sortingOrder", &TextMesh::sortingOrder);
}

namespace {
TextStyle styleOf(const TextMesh& t) {
    TextStyle s;
    s.size = t.characterSize;
    s.font = t.bold ? FontStyle::Bold : FontStyle::Regular;
    s.color = t.color;
    s.align = t.alignment;
    s.pivot = t.anchor;
    return s;
}
}  // namespace

Rect TextMesh::worldBounds() const {
    // A generous box from the character count, so culling never needs a text layout.
    const Vec3 p = object().position();
    const Vec3 sc = object().lossyScale();
    const float k = characterSize * std::max(std::abs(sc.x), std::abs(sc.y));
    size_t lines = 1, longest = 0, run = 0;
    // Counts bytes, so a multi-byte UTF-8 character only widens the box. For "ab\ncde" this gives
    // 2 lines and a longest run of 3.
    for (char ch : text) {
        if (ch == '\n') ++lines, run = 0;
        else longest = std::max(longest, ++run);
    }
    const float w = k * float(longest), h = k * 1.3f * float(lines);
    // The full estimate goes to either side of the origin, because the anchor may put the block
    // wholly on one side of it. With k = 1 the example above gives 6 by 5.2.
    return {p.x - w, p.y - h, 2 * w, 2 * h};
}

bool TextMesh::draw(RenderQueue& queue, const CameraView& view) {
    if (text.empty() || !(color.a > 0) || !(characterSize > 0)) return false;
    const Rect b = worldBounds();
    const Rect& v = view.worldBounds;
    if (b.x > v.x + v.w || v.x > b.x + b.w || b.y > v.y + v.h || v.y > b.y + b.h) return false;
    queue.setTransform(view.worldToPixels * Affine2::fromWorldMatrix(glm::value_ptr(object().localToWorld())));
    queue.text(text, {0, 0}, styleOf(*this));
    // Back to the plain view transform, so later items are not placed by this object's matrix.
    queue.setTransform(view.worldToPixels);
    return true;
}

}  // namespace sy
