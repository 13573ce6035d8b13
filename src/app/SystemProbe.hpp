#pragma once

#include "PlatformChoice.hpp"

namespace zelmo {

// The real machine's answers: an X connection is opened (a TCP display is
// first given half a second to accept) and its screen looked for, a Wayland
// socket is connected to, and Qt's platform plugin folders are looked in.
DisplayProbe SystemProbe();
// Closes the X connection the probe kept open: once Qt has its own.
void ReleaseProbeConnection();
DisplayEnvironment SystemEnvironment();

}  // namespace zelmo
