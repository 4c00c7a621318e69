// Small drawing helpers shared by the packages' screen overlays (adverts, promotion pop-up):
// the look of a close button, the "Ad" badge and shadowed text, in screen pixels.
#pragma once

#include <string_view>

#include "platform/render/RenderQueue.h"

namespace sy::overlay {

// A square button with a white cross, filled with `fill`, with a thin dark rim.
void closeButton(RenderQueue& q, const Rect& r, Color fill, Color cross);
// The yellow "Ad" badge every advert carries; `size` is its text height, `left` the centre of
// its left edge.
void badge(RenderQueue& q, Vec2 left, float size);
// The width and height of that badge.
Vec2 badgeSize(const RenderQueue& q, float size);
// Text with a dark shadow under it, as the game's buttons write their labels.
void shadowedText(RenderQueue& q, std::string_view text, Vec2 at, const TextStyle& style);

}  // namespace sy::overlay
