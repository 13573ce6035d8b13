#include "Bell.hpp"

#include <QApplication>
#include <cstdint>
#include <dlfcn.h>
#include <utility>

#include "shared/Texts.hpp"

namespace zelmo::ui {
namespace {

// libcanberra, loaded at the first beep rather than at start-up: its chain of
// libraries (sound backends, codecs) is only needed then.
struct Canberra {
  struct Context;
  using Create = int (*)(Context**);
  using Destroy = int (*)(Context*);
  using ChangeProps = int (*)(Context*, ...);
  using Play = int (*)(Context*, std::uint32_t, ...);
  static constexpr int kSuccess = 0;
  static constexpr int kDisabled = -16;

  Create create = nullptr;
  Destroy destroy = nullptr;
  ChangeProps changeProps = nullptr;
  Play play = nullptr;

  bool Load() {
    void* library = ::dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    create = reinterpret_cast<Create>(::dlsym(library, "ca_context_create"));
    destroy = reinterpret_cast<Destroy>(::dlsym(library, "ca_context_destroy"));
    changeProps = reinterpret_cast<ChangeProps>(::dlsym(library, "ca_context_change_props"));
    play = reinterpret_cast<Play>(::dlsym(library, "ca_context_play"));
    return create && destroy && changeProps && play;
  }
};

void Quiet(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints every failure to find a sound card on stderr; without a card
// the X bell rings instead, and the terminal stays quiet.
void SilenceAlsa() {
  void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
    set(Quiet);
}

class DesktopBell final : public Bell {
 public:
  explicit DesktopBell(std::function<void()> fallback) : fallback_(std::move(fallback)) {}
  ~DesktopBell() override {
    if (context_) canberra_.destroy(context_);
  }

  void Ring() override {
    // The sound server is reached at the first beep, not at start-up.
    if (!tried_) {
      tried_ = true;
      SilenceAlsa();
      if (canberra_.Load() && canberra_.create(&context_) == Canberra::kSuccess)
        canberra_.changeProps(context_, "application.name", UiText(TextId::ProgramName).c_str(),
                              "application.id", "org.example.Zelmo", nullptr);
      else
        context_ = nullptr;
    }
    if (context_) {
      const int result = canberra_.play(context_, 0, "event.id", "bell", "event.description",
                                        UiText(TextId::BellDescription).c_str(), nullptr);
      if (result == Canberra::kSuccess || result == Canberra::kDisabled) return;
    }
    if (fallback_)
      fallback_();
    else
      QApplication::beep();
  }

 private:
  std::function<void()> fallback_;
  Canberra canberra_;
  Canberra::Context* context_ = nullptr;
  bool tried_ = false;
};

}  // namespace

std::unique_ptr<Bell> MakeDesktopBell(std::function<void()> fallback) {
  return std::make_unique<DesktopBell>(std::move(fallback));
}

}  // namespace zelmo::ui
