/*
 * Draws the current simulated advert and passes presses and Escape on to the advertising package,
 * which owns all advert state. Each drawScreen records the queue's size, then draws the
 * full-screen advert if there is one, else the banner; onInput tests presses against that recorded
 * size. Layout is worked out anew from the size on each draw, with y up, and text is shrunk where
 * a narrow screen leaves too little room.
 */
#include "platform/packages/AdvertOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/input/Input.h"
#include "platform/packages/OverlayDrawing.h"
#include "platform/services/AppServices.h"
#include "platform/services/ads/Advertising.h"

namespace sy {
namespace {

constexpr Color kStrip{0.14f, 0.15f, 0.18f, 1};
constexpr Color kBadge{1.0f, 0.82f, 0.4f, 1};
constexpr Color kInk{0.106f, 0.106f, 0.122f, 1};
constexpr Color kBackdrop{0.06f, 0.07f, 0.09f, 0.97f};
constexpr Color kInterstitialCard{0.23f, 0.53f, 1.0f, 1};
constexpr Color kRewardedCard{0.56f, 0.33f, 0.86f, 1};
constexpr Color kEarned{0.42f, 0.6f, 0.31f, 1};
constexpr Color kWhite{1, 1, 1, 1};

Rect toRect(const AdRect& r) { return {r.x, r.y, r.w, r.h}; }

// The style at its size, or smaller where the text would be wider than `width` (a phone held
// upright gives the banner and the full-screen card little width for their lines). Text widths
// grow about in proportion to the size, not exactly (glyphs snap to pixels): scale by the ratio,
// then step down until it fits.
TextStyle fittedTo(const RenderQueue& q, std::string_view text, TextStyle style, float width) {
    // Gives up after eight tries or at size 1, so the result may still be too wide in an extremely
    // narrow room.
    for (int i = 0; i < 8 && style.size > 1; ++i) {
        const float w = q.measureText(text, style).x;
        if (w <= width) break;
        // Text 300 wide in a room of 200 goes from size 30 to 20. The cap of 0.97 makes each try
        // shrink by at least 3%, so a near miss cannot stall; the floor of 0.5 limits one try to
        // halving.
        style.size *= std::max(0.5f, std::min(width / w, 0.97f));
    }
    return style;
}

TextStyle bannerTextStyle(float size) {
    return {.size = size, .font = FontStyle::Bold, .color = kWhite, .pivot = {0.5f, 0.5f}};
}

}  // namespace

void AdvertOverlay::onInput(Engine&) {
    // Nothing has been drawn before the first frame, so the size is still 0 and the app's screen
    // size stands in.
    const int w = width_ > 0 ? width_ : appServices().screenWidth();
    const int h = height_ > 0 ? height_ : appServices().screenHeight();
    if (input().pointerWentDown()) ads_.pointerPressed(input().pointerPosition(), w, h);
    if (input().keyWentDown(Key::Escape)) ads_.closeFullScreen();
}

void AdvertOverlay::drawScreen(RenderQueue& q) {
    // Must come first: both draw methods lay themselves out from these members.
    width_ = q.width(), height_ = q.height();
    q.setLayer(kDrawOrder);
    q.setTransform({});
    if (ads_.fullScreen())
        drawFullScreen(q);
    else if (ads_.banner())
        drawBanner(q);
}

// Dereferences the banner without a test, so call it only when ads_.banner() holds one, as
// drawScreen does.
void AdvertOverlay::drawBanner(RenderQueue& q) const {
    const auto b = *ads_.banner();
    const Rect r = toRect(bannerRect(width_, height_, b.position, b.type));
    q.quad(r, kStrip);
    // The accent line lies on the side facing the middle of the screen: the lower edge of a top
    // banner, the upper edge of a bottom one. It is 4% of the strip's height, but at least one
    // pixel so it stays visible.
    const float edge = std::max(1.0f, r.h * 0.04f);
    q.quad({r.x, b.position == BannerPosition::Top ? r.y : r.y + r.h - edge, r.w, edge}, kBadge);
    const BannerLayout l = bannerLayout(q, r);
    overlay::badge(q, {l.badge.x, l.badge.y + l.badge.h / 2}, l.badgeTextSize);
    q.text(kBannerText, l.textCentre, bannerTextStyle(l.textSize));
}

// All sizes follow the strip's height: at 100 pixels the text is 42, the badge's text 33.6 and the
// margin 25.
AdvertOverlay::BannerLayout AdvertOverlay::bannerLayout(const RenderQueue& q, const Rect& r) {
    BannerLayout l;
    l.badgeTextSize = r.h * 0.42f * 0.8f;
    const Vec2 badge = overlay::badgeSize(q, l.badgeTextSize);
    const float margin = r.h * 0.25f, middle = r.y + r.h / 2;
    l.badge = {r.x + margin, middle - badge.y / 2, badge.x, badge.y};
    l.textSize = r.h * 0.42f;
    l.textBlock = q.measureText(kBannerText, bannerTextStyle(l.textSize));
    l.textCentre = {r.x + r.w / 2, middle};
    // For a strip 400 wide and 100 high at x 0 with a badge 60 wide, the room runs from 110 to
    // 375. Text 300 wide centred at 200 would start at 50, so it moves to 242.5 and shrinks to fit
    // 265. Testing the left side is enough: the room there is inset further than on the right, and
    // the text is centred.
    const float roomLeft = l.badge.x + l.badge.w + margin, roomRight = r.x + r.w - margin;
    if (l.textCentre.x - l.textBlock.x / 2 >= roomLeft) return l;
    l.textCentre.x = (roomLeft + roomRight) / 2;
    l.textSize = fittedTo(q, kBannerText, bannerTextStyle(l.textSize), roomRight - roomLeft).size;
    // Measured again because the size may have changed, so that textBlock matches what is drawn.
    l.textBlock = q.measureText(kBannerText, bannerTextStyle(l.textSize));
    return l;
}

// Needs a full-screen advert to exist; drawScreen checks that before calling.
void AdvertOverlay::drawFullScreen(RenderQueue& q) const {
    const FullScreenAdvert& ad = *ads_.fullScreen();
    const float w = float(width_), h = float(height_);
    // Text follows the shorter side, so it keeps its proportion whichever way a phone is held. At
    // 1280x720 the title is 64.8 pixels.
    const float unit = std::min(w, h);
    q.quad({0, 0, w, h}, kBackdrop);

    const bool rewarded = ad.format == AdFormat::Rewarded;
    const Rect card{w * 0.12f, h * 0.16f, w * 0.76f, h * 0.62f};
    q.quad(card, rewarded ? kRewardedCard : kInterstitialCard);
    q.quad({card.x, card.y, card.w, card.h * 0.1f}, {0, 0, 0, 0.18f});  // a shade along the bottom
    overlay::badge(q, {unit * 0.05f, h - unit * 0.06f}, unit * 0.04f);

    const TextStyle title{.size = unit * 0.09f, .font = FontStyle::Bold, .color = kWhite, .pivot = {0.5f, 0.5f}};
    const TextStyle line{.size = unit * 0.045f, .color = kWhite, .pivot = {0.5f, 0.5f}};
    const TextStyle big{.size = unit * 0.07f, .font = FontStyle::Bold, .color = kBadge, .pivot = {0.5f, 0.5f}};
    const Vec2 centre{card.x + card.w / 2, card.y + card.h / 2};
    const float room = card.w * 0.9f;
    // dy is measured from the card's centre, positive upwards. Each line is fitted on its own, so
    // a long one shrinks without affecting the rest.
    auto shadowed = [&](std::string_view text, float dy, const TextStyle& style) {
        overlay::shadowedText(q, text, {centre.x, centre.y + dy}, fittedTo(q, text, style, room));
    };
    auto plain = [&](std::string_view text, float dy) {
        q.text(text, {centre.x, centre.y + dy}, fittedTo(q, text, line, room));
    };
    shadowed(rewarded ? "Rewarded video" : "Simulated advert", unit * 0.1f, title);
    if (!rewarded) {
        plain("Interstitial - close it to go back to the game", -unit * 0.04f);
    } else if (!ad.watched()) {
        // Rounded up, so 4.2 seconds left reads as 5 and the count does not show 0 while time
        // remains.
        shadowed("Reward in " + std::to_string(int(std::ceil(ad.remaining()))), -unit * 0.03f, big);
        plain("Closing now loses the reward", -unit * 0.12f);
    } else {
        shadowed("Reward earned!", -unit * 0.03f, big);
        plain("Close the video to collect it", -unit * 0.12f);
    }
    // The length test guards the division below, and the clamp keeps the bar inside the card when
    // the video has been up longer than its length.
    if (rewarded && ad.length > 0) {
        // The video's progress along the card's bottom edge.
        const float done = std::clamp(ad.shownFor / ad.length, 0.0f, 1.0f);
        const Rect bar{card.x, card.y, card.w, std::max(4.0f, card.h * 0.03f)};
        q.quad(bar, {0, 0, 0, 0.35f});
        q.quad({bar.x, bar.y, bar.w * done, bar.h}, kBadge);
    }
    // The close button changes colour only once closing it no longer costs the reward.
    const bool highlight = rewarded && ad.watched();
    overlay::closeButton(q, toRect(closeButtonRect(width_, height_)), highlight ? kEarned : kInk, kWhite);
}

}  // namespace sy
