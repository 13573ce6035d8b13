#pragma once

#include <span>
#include <string_view>

namespace zelmo {

// Every picture the program shows, as an id. Numbered icons keep their resource
// number as the enum value; window pictures live above 100.
enum class PictureId : int {
  None = 0,

  ProgramIcon = 1,  // desk telephone, 32x32 and 16x16

  Person1 = 11,      // one figure, numeral 1
  Person2 = 12,      // one figure, numeral 2
  Person3 = 13,      // one figure, numeral 3 (shown nowhere)
  Person3Hat = 14,   // one figure, numeral 3, hat
  Persons1 = 15,     // two figures, numeral 1
  Persons2 = 16,     // two figures, numeral 2
  Persons3 = 17,     // two figures, numeral 3 (shown nowhere)
  Persons3Hat = 18,  // two figures, numeral 3, hats

  SignYes = 21,  // plain ring
  SignNo = 22,   // crossed ring

  LogoFrame1 = 101,
  LogoFrame2 = 102,
  LogoFrame3 = 103,
  Notepad = 110,
  ArrowLeft = 120,
  ArrowRight = 121,
  ExerciseBook = 130,
  PointingHand = 131,

  Sketch0 = 200,  // story sketches 0..11 are Sketch0 + k
  Sketch11 = 211,
};

// The picture of icon resource `number`; throws std::out_of_range for a
// number the program has no icon for.
PictureId IconByNumber(int number);

// Story sketch k (0..11); throws std::out_of_range otherwise.
PictureId Sketch(int k);

// Every picture id except None, in enum order.
std::span<const PictureId> AllPictures();

// What the picture shows, for screen readers ("first person singular", ...).
std::string PictureDescription(PictureId id);

// Natural size in pixels: icons 32x32, sketches 100x89 (sketch 4 is 99x89).
struct PictureSize {
  int Width = 0;
  int Height = 0;
};
PictureSize NaturalSize(PictureId id);

// Stable file-like name of a picture ("person11", "sketch04", ...).
std::string_view PictureName(PictureId id);

}  // namespace zelmo
