// Movement's centre and fixed axes are scene data: a level that set them wrongly would make its
// piece jump to another place in its first frame. Every level of the build list is opened and
// every Movement's object must start within one frame's travel of where the scene put it.
#include <glm/geometric.hpp>

#include <cctype>

#include "MechanismsFixture.h"
#include "levels/mechanisms/Movement.h"

namespace sy::test {
namespace {

using LevelStartTest = MechanismsTest;

TEST_F(LevelStartTest, NoMovementJumpsAtTheFirstFrame) {
    int levels = 0;
    for (const std::string& name : builds.scenes()) {
        if (name.rfind("Level", 0) != 0 || name.size() < 6 || !std::isdigit(static_cast<unsigned char>(name[5])))
            continue;
        ++levels;
        open(name);
        std::vector<std::pair<Ref<SceneObject>, Vec3>> placed;
        for (Movement* m : engine.findAll<Movement>()) placed.emplace_back(&m->object(), m->object().localPosition());
        frames(1);
        for (auto& [object, at] : placed) {
            ASSERT_TRUE(object) << name;
            Movement& m = *object->get<Movement>();
            // The most any law moves in one frame at 1/60 s (a tangent axis near its jump aside).
            const float step = (std::abs(m.XMove * m.XFreq) + std::abs(m.YMove * m.YFreq) + std::abs(m.ZMove * m.ZFreq)) / 60;
            EXPECT_LE(glm::distance(object->localPosition(), at), step + 1e-4f) << name << ": " << object->path();
        }
    }
    EXPECT_GE(levels, 20);
}

}  // namespace
}  // namespace sy::test
