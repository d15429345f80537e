// The instrument under any sequence of front-panel events: keys, sliders at
// any position, check boxes, ON and OFF, passes and timer ticks. Every
// main-loop pass must leave it in a state its user could have reached.

#include <cstdio>
#include <cstdlib>

#include "fuzz/panel_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string breach = RunPanelEvents(data, size);
    if (!breach.empty()) {
        std::fprintf(stderr, "invariant broken: %s\n", breach.c_str());
        std::abort();
    }
    return 0;
}
