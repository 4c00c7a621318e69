/*
 * Gives reflection the names by which it knows the render module's behaviours and the fields of
 * Rect.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Parallax.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/ViewportFitter.h"
#include "platform/render/VirtualCamera.h"

namespace sy {

void Rect::reflectRecord(FieldList<Rect>& f) {
    f.add("x", &Rect::x);
    f.add("y", &Rect::y);
    // Reflection sees this field as width and the next as height, though the members are w and h.
    f.add("width", &Rect::w);
    f.add("height", &Rect::h);
}

void registerRenderTypes() {
    // Kept across calls and set before the first registration, so repeated calls never register a
    // name twice from here.
    static bool done = false;
    if (done) return;
    done = true;
    registerType<Camera>("Camera");
    registerType<VirtualCamera>("VirtualCamera");
    registerType<ViewportFitter>("ViewportFitter");
    registerType<Parallax>("Parallax");
    registerType<SpriteRenderer>("SpriteRenderer");
    registerType<LineRenderer>("LineRenderer");
    registerType<TextMesh>("TextMesh");
    registerType<ParticleSystem>("ParticleSystem");
}

}  // namespace sy
