/*
 * Describes Skin and the carrier's fields to reflection and keeps a single carrier registered in
 * Instance. PlayerSkin and EnemySkins are built of Skin records, so both field lists shape the
 * same data. onCreate settles which carrier stays, and onStart can write test progress to the
 * settings.
 */
#include "shell/ItemChange.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/services/Settings.h"
#include "shell/StoredKeys.h"

namespace sy {

void Skin::reflectRecord(FieldList<Skin>& f) {
    f.add("Head", &Skin::Head);
    f.add("Chest", &Skin::Chest);
    f.add("Stomch", &Skin::Stomch);
    f.add("Hips", &Skin::Hips);
    f.add("Leg", &Skin::Leg);
    f.add("Foot", &Skin::Foot);
    f.add("Hand", &Skin::Hand);
    f.add("Elbow", &Skin::Elbow);
    f.add("Text", &Skin::Text);
}

void ItemChange::reflect(TypeBuilder<ItemChange>& t) {
    t.field("Test", &ItemChange::Test);
    t.field("PlayerLeft", &ItemChange::PlayerLeft).field("PlayerRight", &ItemChange::PlayerRight);
    t.field("BG", &ItemChange::BG).field("BgColor", &ItemChange::BgColor);
    t.field("MapNumber", &ItemChange::MapNumber);
    t.field("EnemySkins", &ItemChange::EnemySkins).field("PlayerSkin", &ItemChange::PlayerSkin);
    t.field("ExtraSkins", &ItemChange::ExtraSkins).field("OneskinPlayer", &ItemChange::OneskinPlayer);
    t.field("NewGameIconLoad", &ItemChange::NewGameIconLoad);
}

void ItemChange::onCreate() {
    // A destroyed carrier's Ref reads empty, so after the skin screen threw the old one away the
    // next clone registers instead of removing itself.
    claimSingleInstance(Instance, *this, Persist::Yes);
}

void ItemChange::onStart() {
    if (!Test) return;
    // The value 1 is what levelWon counts as won. Nothing here resets the keys, so turning Test
    // off later does not undo them.
    for (int n = 0; n < kTestLevelKeys; ++n) settings().setInt(keys::levelKey(n), 1);
}

}  // namespace sy
