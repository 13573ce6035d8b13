// Drives the core with random events and prints what it saw.
// Usage: zelmo_core_stress [events] [seed]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "EventDriver.hpp"

int main(int argc, char* argv[]) {
  const long events = argc > 1 ? std::atol(argv[1]) : 1000000;
  const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  zelmo::stress::EventDriver driver(seed);
  driver.Run(events);
  const auto& s = driver.Stats();
  std::printf(
      "events %ld  violations %ld  crashes %ld  caught errors %ld  restarts %ld  (seed %llu)\n",
      s.Events, s.Violations, s.Crashes, s.Caught, s.Restarts, seed);
  std::printf("reached: %s\nwindows opened:", zelmo::stress::ReachedLine(s).c_str());
  // The order must match the numeric values of WindowId, because the driver counts window loads in
  // Opened by the id cast to int.
  const char* names[] = {"sobre", "alap", "hatter", "zelmo08d1", "zelmo08d3", "zelmo08d4"};
  for (int i = 0; i < 6; ++i) std::printf(" %s %ld", names[i], s.Opened[i]);
  std::printf("\n");
  for (const std::string& v : s.FirstViolations) std::printf("  %s\n", v.c_str());
  // Wrong answers and restarts are normal outcomes and leave the status at 0; a violation, an
  // escaped error or a caught one makes it 1, so a script can judge the run.
  return s.Violations == 0 && s.Crashes == 0 && s.Caught == 0 ? 0 : 1;
}
