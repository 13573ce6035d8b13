#include "Bell.hpp"

#include <QApplication>
#include <utility>

#ifdef ZELMO_HAVE_CANBERRA
#include <canberra.h>
#endif

namespace zelmo::ui {
namespace {

class DesktopBell final : public Bell {
 public:
  explicit DesktopBell(std::function<void()> fallback) : fallback_(std::move(fallback)) {}
  ~DesktopBell() override {
#ifdef ZELMO_HAVE_CANBERRA
    if (context_) ca_context_destroy(context_);
#endif
  }

  void Ring() override {
#ifdef ZELMO_HAVE_CANBERRA
    // The sound server is reached at the first beep, not at start-up.
    if (!tried_) {
      tried_ = true;
      if (ca_context_create(&context_) == CA_SUCCESS) {
        ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Zelmo", CA_PROP_APPLICATION_ID,
                                "org.example.Zelmo", nullptr);
      } else {
        context_ = nullptr;
      }
    }
    if (context_) {
      const int result = ca_context_play(context_, 0, CA_PROP_EVENT_ID, "bell",
                                         CA_PROP_EVENT_DESCRIPTION, "Wrong answer", nullptr);
      if (result == CA_SUCCESS || result == CA_ERROR_DISABLED) return;
    }
#endif
    if (fallback_)
      fallback_();
    else
      QApplication::beep();
  }

 private:
  std::function<void()> fallback_;
#ifdef ZELMO_HAVE_CANBERRA
  ca_context* context_ = nullptr;
  bool tried_ = false;
#endif
};

}  // namespace

std::unique_ptr<Bell> MakeDesktopBell(std::function<void()> fallback) {
  return std::make_unique<DesktopBell>(std::move(fallback));
}

}  // namespace zelmo::ui
