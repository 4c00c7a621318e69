// The thrower: the player's stick figure in a puzzle level. The player presses anywhere, drags
// and lets go: the aim pointer turns to the drag's direction (press towards finger), the
// strength grows with its length (nothing for the first world unit, full from six), and a
// release of at least 0.2 strength throws the selected weapon from the throw point, spending
// one unit of its budget. The head turns towards the side the player drags to.
// With a game pad the same throw is drawn without a pointer: holding A starts a drag at the throw
// point, the left stick points it (its tilt is the strength, full at full tilt), and letting go
// of A throws.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sy {

template <class>
class TypeBuilder;
class GameManager;
class LineRenderer;
class SpriteRenderer;
struct Skin;

class PlayerController : public Behaviour {
public:
    Ref<SceneObject> ArrowPrefab;   // the knife
    Ref<SceneObject> BaloonPrefab;  // the balloon
    Ref<SceneObject> Granade;       // the bomb
    Ref<SceneObject> touchCircleBegin;
    Ref<SceneObject> touchCircleEnd;
    Ref<LineRenderer> touchesLineRenderer;  // taken from touchCircleEnd; only its presence counts
    Vec2 startPosition{0, 0};               // world units
    Vec2 endPosition{0, 0};
    float length = 0;                       // strength, 0..1
    Ref<SceneObject> aimObject;
    Ref<SceneObject> transformForArrow;     // the throw point
    Ref<SceneObject> bowBody;
    int TargetRemaining = 5;                // not used
    Ref<SceneObject> Aiming;
    Ref<SceneObject> ForceShow;             // the strength bar, x scale = length
    Ref<GameManager> gameManager;
    Ref<SceneObject> head;
    Vec3 pos{0, 0, 0};                      // not used
    Vec3 stickmanHead{0, 0, 0};
    float sp = 0;
    float ep = 0;
    Ref<SpriteRenderer> Head, Chest, Stomch, Hips, Leg, Foot, Hand, Elbow, Hand1, Elbow1, Leg1, Foot1;

    static constexpr double kMinStrength = 0.2;  // weaker releases throw nothing
    static constexpr float kThrowForce = 1200;

    static void reflect(TypeBuilder<PlayerController>& t);

    void onStart() override;
    void onUpdate() override;

    void TouchBegan(Vec3 point, bool needConvert);
    void TouchMoved(Vec3 point, bool needConvert);
    void TouchEnded(Vec3 point, bool needConvert);
    static Vec3 GetWorldPositionOnPlane(Vec3 screenPosition, float z);
    void prepareArrow();
    void FireArrow();
    void SetArroMotion();
    void RefreshTouchCircles();
    // Wraps degrees into 0..360; a value that is not finite reads as 0.
    static float normalizeAngle(float angle);

private:
    bool markersShown() const;
    void dress(const Skin& skin);
    SceneObject* throwOne(const Ref<SceneObject>& prefab, float scale, float forceFactor);
    void padThrow();

    bool padDrawing_ = false;  // A went down and has not been let go: the pad draws the drag
};

}  // namespace sy
