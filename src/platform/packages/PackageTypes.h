// Registers the packages' behaviour types for scene files: OutlineCollider, SpriteImpact,
// SpriteFracturer, FracturePiece, Chain and Link, and the PackagesDemo of the demo scene.
// Safe to call twice.
//
// The advertising and cross-promotion packages (services/ads, services/promo) have no behaviour
// types: the app adds advertising() to its engine, calls configureAdvertising with the --ads
// value, reads the promotion (promotion().load) before the first scene, and adds the
// AdvertOverlay and PromotionPopup that draw them (see those headers).
#pragma once

namespace sy {

void registerPackageTypes();

}  // namespace sy
