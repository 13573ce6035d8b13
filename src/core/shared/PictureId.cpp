/*
 * Answers lookups about picture ids from constant data, with no state that changes. One table
 * pairs ids with names and is the source for both the id list and the name lookup, while
 * descriptions and sizes are chosen separately by switch and by number range. Numbers become ids
 * only through the two checked conversions, which throw for a number outside their set, whereas
 * the lookups that take an id give a neutral answer for one they don't know. A new picture
 * therefore needs an entry in the table and, apart from that, its own case in the description and
 * size functions.
 */
#include "PictureId.hpp"

#include <array>
#include <stdexcept>
#include <string>

#include "Texts.hpp"

namespace zelmo {
namespace {

struct Entry {
  PictureId Id;
  std::string_view Name;
};

// The order matters: AllPictures hands the ids out in this order, which follows the enum. The ten
// sketches between the first and the last have no enumerator, so their ids are made from the
// number.
constexpr std::array kPictures{
    Entry{PictureId::ProgramIcon, "icon01"},
    Entry{PictureId::Person1, "person11"},
    Entry{PictureId::Person2, "person12"},
    Entry{PictureId::Person3, "person13"},
    Entry{PictureId::Person3Hat, "person14"},
    Entry{PictureId::Persons1, "person15"},
    Entry{PictureId::Persons2, "person16"},
    Entry{PictureId::Persons3, "person17"},
    Entry{PictureId::Persons3Hat, "person18"},
    Entry{PictureId::SignYes, "sign21"},
    Entry{PictureId::SignNo, "sign22"},
    Entry{PictureId::LogoFrame1, "logo1"},
    Entry{PictureId::LogoFrame2, "logo2"},
    Entry{PictureId::LogoFrame3, "logo3"},
    Entry{PictureId::Notepad, "notepad"},
    Entry{PictureId::ArrowLeft, "arrowleft"},
    Entry{PictureId::ArrowRight, "arrowright"},
    Entry{PictureId::ExerciseBook, "exercisebook"},
    Entry{PictureId::PointingHand, "pointinghand"},
    Entry{PictureId(200), "sketch00"},
    Entry{PictureId(201), "sketch01"},
    Entry{PictureId(202), "sketch02"},
    Entry{PictureId(203), "sketch03"},
    Entry{PictureId(204), "sketch04"},
    Entry{PictureId(205), "sketch05"},
    Entry{PictureId(206), "sketch06"},
    Entry{PictureId(207), "sketch07"},
    Entry{PictureId(208), "sketch08"},
    Entry{PictureId(209), "sketch09"},
    Entry{PictureId(210), "sketch10"},
    Entry{PictureId(211), "sketch11"},
};

// Built at compile time from the table, so the list of ids can't drift from the names. Being a
// constant with static storage, it can be handed out as a span that stays valid.
constexpr auto kIds = [] {
  std::array<PictureId, kPictures.size()> ids{};
  for (std::size_t i = 0; i < kPictures.size(); ++i) ids[i] = kPictures[i].Id;
  return ids;
}();

}  // namespace

PictureId IconByNumber(int number) {
  // The accepted numbers are listed one by one because the icon numbers have gaps: 14 is an icon,
  // 19 is not. A number such as 101 is a valid enum value but no icon, and so it throws too.
  switch (number) {
    case 1:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 21:
    case 22: return static_cast<PictureId>(number);
    default: throw std::out_of_range("no icon resource " + std::to_string(number));
  }
}

PictureId Sketch(int k) {
  if (k < 0 || k > 11) throw std::out_of_range("no story sketch " + std::to_string(k));
  // The range check above keeps the sum within the sketch ids: k = 4 gives 204, and k = 11 gives
  // 211, the last one.
  return static_cast<PictureId>(static_cast<int>(PictureId::Sketch0) + k);
}

std::span<const PictureId> AllPictures() { return kIds; }

std::string_view PictureName(PictureId id) {
  for (const auto& e : kPictures)
    if (e.Id == id) return e.Name;
  // None has no table entry, so it ends here as well as any value that is not in the enum.
  return "none";
}

std::string PictureDescription(PictureId id) {
  switch (id) {
    case PictureId::None: return "";
    case PictureId::ProgramIcon: return UiText(TextId::PictureProgramIcon);
    case PictureId::Person1: return UiText(TextId::PicturePerson1);
    case PictureId::Person2: return UiText(TextId::PicturePerson2);
    case PictureId::Person3: return UiText(TextId::PicturePerson3);
    case PictureId::Person3Hat: return UiText(TextId::PicturePerson3Hat);
    case PictureId::Persons1: return UiText(TextId::PicturePersons1);
    case PictureId::Persons2: return UiText(TextId::PicturePersons2);
    case PictureId::Persons3: return UiText(TextId::PicturePersons3);
    case PictureId::Persons3Hat: return UiText(TextId::PicturePersons3Hat);
    case PictureId::SignYes: return UiText(TextId::PictureSignYes);
    case PictureId::SignNo: return UiText(TextId::PictureSignNo);
    // The three logo frames share one text, so a change of frame doesn't change what is described.
    case PictureId::LogoFrame1:
    case PictureId::LogoFrame2:
    case PictureId::LogoFrame3: return UiText(TextId::PictureLogo);
    case PictureId::Notepad: return UiText(TextId::PictureNotepad);
    case PictureId::ArrowLeft: return UiText(TextId::PictureArrowLeft);
    case PictureId::ArrowRight: return UiText(TextId::PictureArrowRight);
    case PictureId::ExerciseBook: return UiText(TextId::PictureExerciseBook);
    case PictureId::PointingHand: return UiText(TextId::PicturePointingHand);
    // Sketches have no cases of their own; they leave the switch here and are looked up by their
    // distance from the first sketch.
    default: break;
  }
  // Indexed by sketch number, so the order must stay that of the ids, and the count must match the
  // bound of 12 tested below.
  static constexpr std::string_view kScenes[] = {
      "the couple stepping out of the door; a clock at nine o'clock",
      "the couple getting into the car",
      "the car driving up the winding road into the hills",
      "the couple getting out of the car",
      "the couple walking among the trees",
      "the couple sitting on a bench under a tree",
      "the couple going in at the door of the buffet; a clock at twelve o'clock",
      "the two eating and drinking: a bottle and a glass",
      "the couple coming out of the buffet; a clock at half past twelve",
      "the car driving down the winding road from the hill",
      "the car driving along the road towards the town",
      "the couple going in at their house door; a clock at three o'clock",
  };
  const int k = static_cast<int>(id) - static_cast<int>(PictureId::Sketch0);
  // Id 203 gives k = 3, the couple getting out of the car. Ids below the first sketch make k
  // negative, and the test keeps them from indexing the array.
  if (k >= 0 && k < 12) return std::string(kScenes[k]);
  return "";
}

PictureSize NaturalSize(PictureId id) {
  const int n = static_cast<int>(id);
  // The sketch test comes first because whatever is left after it and None is given the icon size.
  if (n >= 200 && n <= 211) return {n == 204 ? 99 : 100, 89};
  if (id == PictureId::None) return {0, 0};
  return {32, 32};
}

}  // namespace zelmo
