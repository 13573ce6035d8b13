#pragma once

#include "PlatformChoice.hpp"

namespace zelmo {

// The real machine's answers: an X connection is opened and closed (a TCP
// display is first given half a second to accept), a Wayland socket is
// connected to, and Qt's platform plugin folders are looked in.
DisplayProbe SystemProbe();
DisplayEnvironment SystemEnvironment();

}  // namespace zelmo
