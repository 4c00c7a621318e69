// Registration of the UI module's behaviours (Canvas, UiRect, Image, Text, Button, Slider) with
// reflection, so scene files can name them. The app calls it once at start-up; tests too.
#pragma once

namespace sy {

void registerUiTypes();

}  // namespace sy
