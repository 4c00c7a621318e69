// Saves a numbered screenshot of the frame when the screenshot key (G) goes down. The files go
// to the player's data folder, named product name + "_ScreenShot-" + width + "X" + height + "-"
// + the stored counter "number" + ".png"; the counter advances with every press.
//
// The utility survives scene loads. A scene that holds one and is loaded again brings another
// copy, which removes itself, so one key press writes one file per distinct utility rather than
// one more file for every visit to that scene.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace sy {

template <class>
class TypeBuilder;

class takeScreenShot : public Behaviour {
public:
    std::string key = "G";   // the key's name (see keyFromName)
    std::string resolution;  // the last screen size text, as 1920X1080

    static void reflect(TypeBuilder<takeScreenShot>& t);

    void onStart() override;
    void onUpdate() override;

    // Takes the screenshot as the key does.
    void capture();

    // The file name for a capture; path characters in the product name are dropped, so the name
    // can never point outside the data folder.
    static std::string fileName(const std::string& productName, int width, int height, int number);

private:
    std::string origin_;  // the scene and object this utility was placed as
};

}  // namespace sy
