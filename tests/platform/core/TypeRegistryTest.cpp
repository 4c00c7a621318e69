/*
 * Registers small behaviour classes under names and checks that the registry keeps class and name
 * paired one to one. A conflicting registration must throw and leave the earlier entry as it was,
 * while an identical one must return the entry already there. Entries outlive a single test, so
 * the tests also have to work when a class was registered by an earlier one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

using namespace sy;
using ::testing::AllOf;
using ::testing::HasSubstr;

namespace {

// The registry is global to the test program, so each class here has a name no other test uses.
struct Lamp : Behaviour {
    int Watts = 40;
    void SwitchOn() {}
    static void reflect(TypeBuilder<Lamp>& t) { t.field("Watts", &Lamp::Watts).op("SwitchOn", &Lamp::SwitchOn); }
};
struct Candle : Behaviour {
    float Wick = 1;
    static void reflect(TypeBuilder<Candle>& t) { t.field("Wick", &Candle::Wick); }
};
struct Torch : Behaviour {};

// Turns the expected exception into its text so that matchers can inspect it. When nothing is
// thrown, the fallback text contains none of the wanted names and the matcher fails; exceptions of
// other types pass through to the test framework.
std::string registrationError(const std::function<void()>& registration) {
    try {
        registration();
    } catch (const RegistrationError& e) {
        return e.what();
    }
    return "no RegistrationError";
}

TEST(TypeRegistry, ANameTakenByAnotherClassIsRefusedAndTheFirstClassKeepsIt) {
    registerType<Lamp>("RegistryTest.Light");
    EXPECT_THAT(registrationError([] { registerType<Candle>("RegistryTest.Light"); }),
                AllOf(HasSubstr("'RegistryTest.Light'"), HasSubstr("Lamp"), HasSubstr("Candle")));

    // Scene data naming the type still makes the first class, with its own fields.
    Engine engine;
    SceneObject& o = engine.createObject("Porch");
    Behaviour* made = addBehaviourByName(o, "RegistryTest.Light");
    // Fatal on purpose, because the lines below dereference the pointer.
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<Lamp*>(made), nullptr);
    EXPECT_NE(made->type()->field("Watts"), nullptr);
    EXPECT_EQ(made->type()->field("Wick"), nullptr);
    // The refused class must not be left half registered, with a type but no name.
    EXPECT_EQ(registeredTypeOf<Candle>(), nullptr);
}

TEST(TypeRegistry, AClassRegisteredUnderASecondNameIsRefused) {
    registerType<Torch>("RegistryTest.Torch");
    EXPECT_THAT(registrationError([] { registerType<Torch>("RegistryTest.Flare"); }),
                AllOf(HasSubstr("Torch"), HasSubstr("'RegistryTest.Torch'"), HasSubstr("'RegistryTest.Flare'")));
    // The second name must stay free as well, not point at the class whose registration failed.
    EXPECT_EQ(TypeRegistry::global().find("RegistryTest.Flare"), nullptr);
    EXPECT_EQ(registeredTypeOf<Torch>()->name, "RegistryTest.Torch");
}

TEST(TypeRegistry, RegisteringTheSameClassUnderTheSameNameAgainChangesNothing) {
    const TypeInfo& first = registerType<Lamp>("RegistryTest.Light");
    const MemberField<Behaviour>* watts = first.field("Watts");
    const TypeInfo& again = registerType<Lamp>("RegistryTest.Light");
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.field("Watts"), watts);
    // A count of one shows that reflecting again did not append a second copy of the field.
    EXPECT_EQ(again.fields.fields.size(), 1u);
    EXPECT_EQ(again.ops.size(), 1u);
}

}  // namespace
