// Real X input and the time of the latest repaint, for the display view
// benchmark. Kept apart from Qt: the X headers' macros clash with Qt's.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

namespace zelmo::bench {

// A thread with an X connection of its own that notes when any top-level
// window's pixels last changed, as the X server reports it (Damage).
class DamageClock {
 public:
  DamageClock();
  ~DamageClock();
  DamageClock(const DamageClock&) = delete;
  DamageClock& operator=(const DamageClock&) = delete;

  // NowMs() of the latest damage or map.
  double LastDamage() const { return last_; }
  // The CPU time of the watching thread itself.
  double OwnCpuMs() const;

 private:
  void Run();
  std::atomic<bool> ready_{false}, stop_{false};
  std::atomic<double> last_{0};
  std::thread thread_;
};

// Input through the XTest extension, as a learner's mouse and keyboard give it.
class XInput {
 public:
  XInput();
  ~XInput();
  XInput(const XInput&) = delete;
  XInput& operator=(const XInput&) = delete;

  void Move(int x, int y);
  void Click();  // button 1 pressed and released
  void Enter();  // the Return key pressed and released
  // A plain window of the bench's own, laid over the screen and taken away.
  void ShowCover(int x, int y, int width, int height);
  void HideCover();
  void Flush();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zelmo::bench
