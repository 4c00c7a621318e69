// Event lists: the calls that a button click, a slider change, an animation event or a scene
// event makes, each a target object, a behaviour type on it, an operation and an argument.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/core/Ref.h"

namespace sy {

class SceneObject;
class Behaviour;

enum class OpArgKind { None, Int, Float, Bool, String, Object };

using OpArg = std::variant<std::monostate, int, float, std::string, Ref<SceneObject>>;
int opArgInt(const OpArg& a);
float opArgFloat(const OpArg& a);
std::string opArgString(const OpArg& a);
SceneObject* opArgObject(const OpArg& a);

struct EventCall {
    Ref<SceneObject> target;
    std::string type;  // registered behaviour type on the target
    std::string op;    // registered operation of that type
    OpArg arg;
    // The call takes the value the event passes (a slider's value) instead of `arg`.
    bool dynamicArg = false;
};

class EventList {
public:
    std::vector<EventCall> calls;

    // Calls every operation in order; a target that is gone or inactive is skipped.
    void invoke() const;
    void invoke(float value) const;
    // Adds a call to a behaviour made in code.
    void add(Behaviour& target, std::string op, OpArg arg = {});
    bool empty() const { return calls.empty(); }
};

}  // namespace sy
