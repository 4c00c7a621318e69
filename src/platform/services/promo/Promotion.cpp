/*
 * Reads a promotion from a JSON asset, keeps it for later launches and runs its pop-up and store
 * link. The first load parses and checks the asset, resolves its sprites and copies the result to
 * the stored settings; if any required step fails, the stored copy goes through the same sprite
 * step instead. Whether a promotion is held decides everything after that: fetch callbacks,
 * opening the store and showing the pop-up do nothing without one. Drawing and hit tests must use
 * the same screen size, because the layout is worked out afresh from it on each call.
 */
#include "platform/services/promo/Promotion.h"

#include <algorithm>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Json.h"
#include "platform/core/TextEscape.h"
#include "platform/services/AppServices.h"
#include "platform/services/Settings.h"

namespace sy {
namespace {

// Not owned. While it is null, promotion() falls back to its built-in object.
Promotion* gInstalled = nullptr;
constexpr const char* kAssetFile = "data/promotion.json";

// Reads one optional string field; a present value of another type is a fault.
bool readString(const Json& j, const char* key, std::string& out, std::string& error) {
    // An absent key succeeds and leaves `out` as it was, so the caller decides which fields are
    // required.
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) {
        error = std::string("/") + key + ": expected a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

PromoPopupLayout promoPopupLayout(int w, int h) {
    w = std::max(w, 1), h = std::max(h, 1);
    const float shortSide = float(std::min(w, h));
    // On 1280 x 720 the short side limits the width to 720 and the height is min(576, 540) = 540;
    // on 720 x 1280 the panel is 648 x 486.
    const float panelW = std::min(0.9f * float(w), shortSide);
    const float panelH = std::min(0.8f * float(h), 0.75f * panelW);
    PromoPopupLayout l;
    l.panel = {(float(w) - panelW) / 2, (float(h) - panelH) / 2, panelW, panelH};
    const float pad = 0.05f * panelW;
    const float closeSize = std::max(32.0f, 0.1f * panelW);
    l.close = {l.panel.x + panelW - pad - closeSize, l.panel.y + panelH - pad - closeSize, closeSize, closeSize};
    const float buttonH = 0.18f * panelH;
    const float buttonW = 0.45f * panelW;
    l.getButton = {l.panel.x + (panelW - buttonW) / 2, l.panel.y + pad, buttonW, buttonH};
    // The picture fills what is left between the button and the title line under the top edge.
    const float top = l.panel.y + panelH - pad - closeSize;
    const float bottom = l.getButton.y + buttonH + pad;
    // The close button never shrinks below 32 pixels, so on a tiny screen `top` can fall below
    // `bottom`; the clamp then gives an empty picture, which no press can hit.
    const float picH = std::max(0.0f, top - bottom);
    // Keeps the picture at most twice as wide as it is high. On 1280 x 720, picH is 262.8 and picW
    // 525.6, inside the 648 the padding allows.
    const float picW = std::min(panelW - 2 * pad, 2 * picH);
    l.picture = {l.panel.x + (panelW - picW) / 2, bottom, picW, picH};
    return l;
}

Promotion::~Promotion() {
    // Only the installed object clears the pointer, so destroying another one leaves the
    // installation alone.
    if (gInstalled == this) gInstalled = nullptr;
}

std::optional<PromotionData> Promotion::read(Assets& assets) {
    const auto file = assets.pathOf(kAssetFile);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        log::error(file.string(), ": missing (the promotion asset)");
        return std::nullopt;
    }
    Json j;
    try {
        j = readJsonFile(file);
    } catch (const std::exception& e) {
        log::error(e.what());
        return std::nullopt;
    }
    std::string error;
    PromotionData d;
    if (!j.is_object()) error = ": expected an object";
    // Unknown keys are refused so that a misspelt optional field is reported rather than silently
    // ignored. The loop stops at the first fault.
    for (auto it = j.begin(); error.empty() && j.is_object() && it != j.end(); ++it)
        if (it.key() != "title" && it.key() != "icon" && it.key() != "picture" && it.key() != "link")
            error = "/" + it.key() + ": unknown field (expected title, icon, picture, link)";
    // The && chain stops at the first field of the wrong type, so `error` names that one.
    if (error.empty() && readString(j, "title", d.title, error) && readString(j, "icon", d.iconSprite, error) &&
        readString(j, "picture", d.pictureSprite, error) && readString(j, "link", d.storeLink, error)) {
        if (d.iconSprite.empty())
            error = "/icon: the promoted game's icon sprite is required";
        else if (!isOpenableUrl(d.storeLink))
            error = "/link: '" + d.storeLink + "' is not an http or https address";
    }
    if (!error.empty()) {
        // Keys and addresses come from the file: escaped, they keep the message on one line.
        log::error(escapeForMessage(file.string() + ": " + (error.front() == ':' ? error.substr(2) : error)));
        return std::nullopt;
    }
    return d;
}

bool Promotion::take(PromotionData d, Assets& assets, const std::string& source) {
    std::string error;
    // The cast is unchecked and relies on asking for the type "sprite".
    auto icon = std::static_pointer_cast<const Sprite>(assets.getRaw("sprite", d.iconSprite, error));
    if (!icon) {
        log::error(source, ": icon sprite '", d.iconSprite, "': ", error);
        return false;
    }
    std::shared_ptr<const Sprite> picture;
    if (!d.pictureSprite.empty()) {
        picture = std::static_pointer_cast<const Sprite>(assets.getRaw("sprite", d.pictureSprite, error));
        // The pop-up can do without its picture; the icon and link still stand.
        if (!picture) log::error(source, ": picture sprite '", d.pictureSprite, "': ", error);
    }
    // Members change only once the required icon is there, so a failed call leaves the previous
    // promotion whole.
    icon_ = std::move(icon);
    picture_ = std::move(picture);
    data_ = std::move(d);
    return true;
}

bool Promotion::load(Assets& assets) {
    if (tried_) return fetched();
    // Set before reading, so a failure is remembered too and the file is not read again until
    // reset().
    tried_ = true;
    if (auto d = read(assets); d && take(*d, assets, assets.pathOf(kAssetFile).string())) {
        Settings& s = settings();
        // Stored only after the icon has loaded, so a broken asset cannot overwrite a good stored
        // promotion. `d` has been moved from by now, hence data_.
        s.setString(kPromoLinkKey, data_->storeLink);
        s.setString(kPromoPictureKey, data_->pictureSprite);
        s.setString(kPromoIconKey, data_->iconSprite);
        s.setString(kPromoTitleKey, data_->title);
        return true;
    }
    // What an earlier launch read stays good until the asset is fixed.
    PromotionData stored;
    stored.storeLink = settings().getString(kPromoLinkKey);
    stored.pictureSprite = settings().getString(kPromoPictureKey);
    stored.iconSprite = settings().getString(kPromoIconKey);
    stored.title = settings().getString(kPromoTitleKey);
    if (stored.iconSprite.empty() || !isOpenableUrl(stored.storeLink)) return false;
    if (!take(std::move(stored), assets, "stored promotion")) return false;
    log::info("Promotion: using the promotion stored by an earlier launch");
    return true;
}

void Promotion::fetch(std::function<void()> onFetched) {
    if (!tried_) {
        Engine* e = Engine::current();
        if (e && e->assets())
            load(*e->assets());
        else
            log::error("Promotion: fetch with no engine assets to read ", kAssetFile, " from");
    }
    // Runs on every successful fetch, not just the one that read the asset.
    if (fetched() && onFetched) onFetched();
}

bool Promotion::openStore() const {
    if (!data_) return false;
    return appServices().openUrl(data_->storeLink);
}

void Promotion::show() {
    // A call made before anything is fetched does not use up the launch's single showing.
    if (!data_ || shownThisLaunch_) return;
    popupVisible_ = true;
    shownThisLaunch_ = true;
}

bool Promotion::pointerPressed(Vec2 p, int w, int h) {
    if (!popupVisible_) return false;
    const PromoPopupLayout l = promoPopupLayout(w, h);
    if (!l.panel.contains(p)) return false;
    // A press elsewhere on the panel does nothing but is still taken, so it does not reach what
    // lies beneath.
    if (l.close.contains(p)) {
        hide();
    } else if (l.getButton.contains(p) || l.picture.contains(p)) {
        openStore();
        hide();
    }
    return true;
}

bool Promotion::covers(Vec2 p, int w, int h) const { return popupVisible_ && promoPopupLayout(w, h).panel.contains(p); }

// The stored settings stay, so the next load can still fall back on them. The pop-up may also be
// shown once more.
void Promotion::reset() {
    tried_ = false;
    data_.reset();
    icon_.reset();
    picture_.reset();
    popupVisible_ = false;
    shownThisLaunch_ = false;
}

void Promotion::install(Promotion* package) { gInstalled = package; }

Promotion& promotion() {
    if (gInstalled) return *gInstalled;
    static Promotion builtIn;
    return builtIn;
}

}  // namespace sy
