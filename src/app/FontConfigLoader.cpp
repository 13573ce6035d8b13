#include "FontConfigLoader.hpp"

#ifdef ZELMO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace zelmo {

// The configuration loads once per process: Qt's own FcInit later finds it.
FontConfigLoader::FontConfigLoader() {
#ifdef ZELMO_HAVE_FONTCONFIG
  thread_ = std::thread([] { FcInit(); });
#endif
}

}  // namespace zelmo
