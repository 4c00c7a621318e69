#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace sy {

// Turns its object about z at a steady rate (degrees per second of game time).
class DemoSpinner : public Behaviour {
public:
    float Speed = 90;

    void onUpdate() override;
    void SetSpeed(float degreesPerSecond) { Speed = degreesPerSecond; }

    template <class B>
    static void reflect(B& t) {
        t.field("Speed", &DemoSpinner::Speed);
        t.op("SetSpeed", &DemoSpinner::SetSpeed);
    }
};

// Counts the visits to the demo and, Seconds after each visit begins, stores the count under
// Key and saves, so the report shows stored state written by scene data.
class DemoVisitCounter : public Behaviour {
public:
    std::string Key = "demo.visits";
    float Seconds = 1;

    void onStart() override;

    template <class B>
    static void reflect(B& t) {
        t.field("Key", &DemoVisitCounter::Key).field("Seconds", &DemoVisitCounter::Seconds);
    }

private:
    Routine countLater();
};

}  // namespace sy
