/*
 * Ties each of the packages' behaviour classes to the string name it is registered under. Scene
 * files refer to types by these strings, so changing one breaks the scenes that still use the old
 * name.
 */
#include "platform/packages/PackageTypes.h"

#include "platform/core/Reflect.h"
#include "platform/packages/Chain.h"
#include "platform/packages/FracturePiece.h"
#include "platform/packages/Link.h"
#include "platform/packages/OutlineCollider.h"
#include "platform/packages/PackagesDemo.h"
#include "platform/packages/SpriteFracturer.h"
#include "platform/packages/SpriteImpact.h"

namespace sy {

void registerPackageTypes() {
    registerType<OutlineCollider>("OutlineCollider");
    registerType<SpriteImpact>("SpriteImpact");
    registerType<SpriteFracturer>("SpriteFracturer");
    registerType<FracturePiece>("FracturePiece");
    registerType<Chain>("Chain");
    registerType<Link>("Link");
    registerType<PackagesDemo>("PackagesDemo");
}

}  // namespace sy
