#pragma once

#include <string>
#include <string_view>

namespace zelmo {

// The one way text from the learner becomes the program's text. Whatever
// arrives (keys typed, text pasted, dropped, composed by an input method or
// set by a screen reader) loses its invisible format characters (a byte
// order mark, U+200B, U+200F, a soft hyphen), has its line breaks as CR LF,
// is brought to NFC, and has õ û Õ Û as ő ű Ő Ű. Nothing else changes.
//
// Positions in a box's text (caret, selection) are counted as the views
// show the text: in characters, a line break counting one.

// A stretch of a box's text; From == To is the caret.
struct Selection {
  int From = 0;
  int To = 0;
};

// Reads text the learner put in, keeping at most `room` characters of the
// program's text (a line break counting two, as in a box's length). Only as
// much is read as can be kept: a megabyte pasted is read to the first
// thousand characters and no further. Feed it in pieces of any size.
class InputReader {
 public:
  explicit InputReader(int room) : room_(room) {}
  // False once it has read all it can keep; what comes after is cut.
  bool Feed(std::u16string_view units);
  bool Feed(std::string_view utf8);
  // What was read, as the program's text, cut to the room.
  std::string Finish();
  // Whether anything was left out for want of room.
  bool Cut() const { return cut_; }

 private:
  bool Take(char32_t cp);

  int room_;
  int kept_ = 0;
  int marksAfterFull_ = 0;
  bool full_ = false;
  bool cut_ = false;
  bool pendingCr_ = false;
  char16_t high_ = 0;
  std::u32string raw_;
};

// The whole text, as the program's text, with no room limit.
std::string ProgramText(std::string_view utf8);

// NFC of UTF-8 text (invalid bytes become U+FFFD).
std::string Nfc(std::string_view utf8);

// Whether the character is an invisible format character.
bool IsFormatCharacter(char32_t cp) noexcept;

// Characters as shown (a CR LF counting one) of a box's text, and the byte
// offset of a shown position (the end if it is beyond).
int ShownLength(std::string_view text) noexcept;
// A box's or a label's text as a view's widget holds it: each CR LF one line
// feed.
std::string ShownText(std::string_view text);
// A text as a control's name for a screen reader: on one line, each line
// break (CR LF or LF) a space.
std::string SpokenName(std::string_view text);
std::size_t ShownOffset(std::string_view text, int position) noexcept;

}  // namespace zelmo
