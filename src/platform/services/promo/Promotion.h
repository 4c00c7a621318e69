// The cross-promotion package: a promotion of another game of ours (its icon, a picture, a
// store link), shown as a small pop-up of our own and as an icon the menu can show.
//
// The promotion is a local asset, data/promotion.json:
//
//   { "title": "Stick Racer", "icon": "promo/icon", "picture": "promo/picture",
//     "link": "https://stickyard.example/games/stick-racer" }
//
//   icon     sprite id of the promoted game's icon (required; it must load)
//   link     the store page, http or https (required)
//   picture  sprite id of the pop-up's picture (optional)
//   title    the promoted game's name, shown on the pop-up (optional)
//
// "Fetching" reads that asset. It happens at once, inside the first fetch() call, so a game that
// fetches from its first scene's creation hooks has the answer before that scene's first frame,
// even on a first launch. What was read is kept in the stored settings under the package's own
// keys (kPromoLinkKey and friends); when the asset is missing or broken (an error naming the file
// is logged) an earlier launch's stored promotion is used instead.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace sy {

class Assets;
struct Sprite;

struct PromotionData {
    std::string title;
    std::string iconSprite;  // sprite id
    std::string pictureSprite;  // sprite id; may be empty
    std::string storeLink;
};

// The package's own stored keys; the game's keys are never touched.
inline constexpr const char* kPromoLinkKey = "GameUrl";
inline constexpr const char* kPromoPictureKey = "PictureID";
inline constexpr const char* kPromoIconKey = "GameIconID";
inline constexpr const char* kPromoTitleKey = "GameTitle";

// A rectangle in screen pixels, origin bottom-left.
struct PromoRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

// The pop-up's layout on a screen of the given size: the panel, its close button, the picture
// and the button that opens the store page.
struct PromoPopupLayout {
    PromoRect panel, close, picture, getButton;
};
PromoPopupLayout promoPopupLayout(int screenWidth, int screenHeight);

class Promotion {
public:
    Promotion() = default;
    Promotion(const Promotion&) = delete;
    Promotion& operator=(const Promotion&) = delete;
    ~Promotion();

    // Reads the promotion from `assets` (data/promotion.json) if that has not been tried yet.
    // Returns whether a promotion is available.
    bool load(Assets& assets);
    // The game's fetch: loads from the current engine's assets if not yet tried, then, when a
    // promotion is available, calls onFetched at once (the game sets its flag there). When none
    // is available onFetched is never called.
    void fetch(std::function<void()> onFetched);
    bool fetched() const { return data_.has_value(); }
    const PromotionData* data() const { return data_ ? &*data_ : nullptr; }

    // The promoted game's icon (nullptr when nothing is fetched) and the pop-up's picture
    // (nullptr when there is none), taken from the assets when the promotion was read.
    std::shared_ptr<const Sprite> icon() const { return icon_; }
    std::shared_ptr<const Sprite> picture() const { return picture_; }
    // The store link; empty when nothing is fetched.
    std::string storeLink() const { return data_ ? data_->storeLink : std::string(); }
    // Opens the store link through the application services; false when there is none.
    bool openStore() const;

    // --- the pop-up ---
    // Shows it when a promotion is fetched and it has not been shown since the game started;
    // otherwise does nothing. Every return to the menu asks again, and a pop-up over the menu on
    // each of them would be in the player's way.
    void show();
    void hide() { popupVisible_ = false; }
    bool popupVisible() const { return popupVisible_; }
    // A press on the pop-up: the close button hides it, the picture or the get button opens the
    // store and hides it. Returns true when the pop-up took the press (anywhere on its panel).
    bool pointerPressed(Vec2 pixels, int screenWidth, int screenHeight);
    bool covers(Vec2 pixels, int screenWidth, int screenHeight) const;

    // Forgets what was read (tests, a reload of the assets).
    void reset();

    // The package promotion() returns; nullptr goes back to the built-in one.
    static void install(Promotion* package);

private:
    std::optional<PromotionData> read(Assets& assets);
    bool take(PromotionData data, Assets& assets, const std::string& source);

    bool tried_ = false;
    std::optional<PromotionData> data_;
    std::shared_ptr<const Sprite> icon_, picture_;
    bool popupVisible_ = false;
    bool shownThisLaunch_ = false;
};

Promotion& promotion();

}  // namespace sy
