// Registration of the UI module's behaviours (Canvas, UiRect, Image, Text, Button, Slider,
// EventTrigger, UiGroup) with reflection, so scene files can name them, and of the colours
// that animation colour tracks paint on UI objects. The app calls it once at start-up; tests too.
#pragma once

namespace sy {

void registerUiTypes();

}  // namespace sy
