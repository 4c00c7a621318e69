// Behaviours of the demo scene, which shows the path from a scene file to behaviours to the
// headless report.
#pragma once

namespace sy {
void registerDemoTypes();
}
