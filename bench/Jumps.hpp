// The jumps between windows that the view benchmarks time: from the main
// menu after the opener (if any) was clicked, `button` on window `from`
// shows window `to`.
#pragma once

#include "shared/Window.hpp"

namespace zelmo::bench {

struct Jump {
  const char* name;
  const char* opener;
  WindowId from;
  const char* button;
  WindowId to;
};

inline constexpr Jump kJumps[] = {
    {"menu->1", "", WindowId::Alap, "AniButton1", WindowId::Zelmo08d1},
    {"menu->3", "", WindowId::Alap, "AniButton3", WindowId::Zelmo08d3},
    {"menu->4", "", WindowId::Alap, "AniPushButton3", WindowId::Zelmo08d4},
    {"1->2a", "AniButton1", WindowId::Zelmo08d1, "Command6", WindowId::Zelmo08d1},
    {"1->3", "AniButton1", WindowId::Zelmo08d1, "Command10", WindowId::Zelmo08d3},
    {"1->4", "AniButton1", WindowId::Zelmo08d1, "Command11", WindowId::Zelmo08d4},
    {"1->menu", "AniButton1", WindowId::Zelmo08d1, "Command3", WindowId::Alap},
    {"3->1", "AniButton3", WindowId::Zelmo08d3, "Command5", WindowId::Zelmo08d1},
    {"3->4", "AniButton3", WindowId::Zelmo08d3, "Command12", WindowId::Zelmo08d4},
    {"3->menu", "AniButton3", WindowId::Zelmo08d3, "Command3", WindowId::Alap},
    {"4->1", "AniPushButton3", WindowId::Zelmo08d4, "Command5", WindowId::Zelmo08d1},
    {"4->3", "AniPushButton3", WindowId::Zelmo08d4, "Command11", WindowId::Zelmo08d3},
    {"4->menu", "AniPushButton3", WindowId::Zelmo08d4, "Command3", WindowId::Alap},
};

}  // namespace zelmo::bench
