/*
 * Gives an exercise window its common set of buttons, menus and Hungarian key help, while the
 * window keeps its own gaps and logic. FrameNames says what the controls are called in that
 * window, and an empty name means the window lacks that control. AddLayout describes the controls
 * and Visit hands out their state under the same names, so both must be given the same FrameNames.
 * Click and ClickAt return true when the event was the frame's, and false leaves it to the window.
 * Jumps go through App, which shows the next window before the owner is unloaded.
 */
#include "ExerciseFrame.hpp"

#include <string_view>

#include "App.hpp"
#include "drill/DrillWindow.hpp"
#include "shared/Module1.hpp"
#include "shared/Text.hpp"

namespace zelmo {

// Indexes passed to KeyHelpLetterAt count characters of this text, not bytes, and the double
// backslash is one character in it. A changed spacing moves the keypad's ranges with it, since
// they are computed from the text.
const char* const kKeyHelpText =
    "á  ( ' );  é ( ; );  í ( ` );  ó ( = );  ö ( 0 );  ő ( [ );  ú ( ] );  ü ( - );  ű ( \\ )";

namespace {

// The letter of the key-help segment that character `index` falls in.
std::string_view KeyHelpLetterAt(int index) {
  // Walks from the start and keeps the last letter met, so the signs after a letter belong to it:
  // indexes 0 to 10 give á and 11 gives é. A negative index gives an empty result, one past the
  // end the last letter.
  const std::string_view text = kKeyHelpText;
  std::string_view letter;
  std::size_t at = 0;
  for (int n = 0; n <= index && at < text.size(); ++n) {
    for (std::string_view l : SmallHungarianLetters())
      if (text.substr(at, l.size()) == l) letter = l;
    // `n` counts characters and `at` bytes; an accented letter takes two bytes in UTF-8, so the
    // two drift apart.
    at = Utf8Offset(text, n + 1);
  }
  return letter;
}

// Punctuation is spelled out because the name goes into a key's description, where a bare sign is
// hard to hear. An unknown key gives an empty name.
std::string_view KeyName(char typed) {
  switch (typed) {
    case '\'': return "apostrophe";
    case ';': return "semicolon";
    case '`': return "grave accent";
    case '=': return "equals sign";
    case '0': return "zero";
    case '[': return "left bracket";
    case ']': return "right bracket";
    case '-': return "hyphen";
    case '\\': return "backslash";
    default: return "";
  }
}

}  // namespace

std::vector<KeypadKey> KeyHelpKeypad() {
  // Each letter's key spans from the letter to the next letter.
  const std::string_view text = kKeyHelpText;
  std::vector<KeypadKey> keys;
  const int length = Utf8Length(text);
  std::string_view last;
  for (int i = 0; i < length; ++i) {
    const std::string_view letter = KeyHelpLetterAt(i);
    // Only the first character of a segment starts a key; the rest of it gives the same letter
    // again.
    if (letter.empty() || letter == last) continue;
    // A key is stored with the text's length as its end and shortened once the next letter turns
    // up, so á runs from 0 up to but not including 11. The last key keeps the full length.
    if (!keys.empty()) keys.back().End = i;
    last = letter;
    keys.push_back({i, length, std::string(letter) + ", key " + std::string(KeyName(TypedKeyFor(letter)))});
  }
  return keys;
}

ExerciseFrame::ExerciseFrame(App& app, Window& owner, FrameNames names)
    : app_(app), owner_(owner), names_(std::move(names)) {
  // A window's button for its own exercise is off: JumpTo would show the window already open and
  // then unload it.
  if (owner.Id() == WindowId::Zelmo08d3) Exercise3.Enabled = false;
  if (owner.Id() == WindowId::Zelmo08d4) Exercise4.Enabled = false;
}

void ExerciseFrame::Load() {
  owner_.CenterOnScreen();
  // Goes through the menu's toggle so that the check mark and the window's state agree. It flips
  // the mark, so an unchecked item makes the window topmost, and a second Load on the same object
  // would undo it.
  mnuOntop_Click();
}

void ExerciseFrame::Visit(ControlVisitor& v) {
  auto visit = [&v](const std::string& name, auto& control) {
    if (!name.empty()) v.Visit(ControlRef{name}, control);
  };
  visit(names_.Close, Close);
  visit(names_.Exercise1, Exercise1);
  visit(names_.Exercise2a, Exercise2a);
  visit(names_.Exercise2b, Exercise2b);
  visit(names_.Exercise3, Exercise3);
  visit(names_.Exercise4, Exercise4);
  visit(names_.Char, Char);
  visit(names_.KeyHelp, KeyHelp);
  visit(names_.GoTo, GoTo);
  v.Visit({"mnuOntop"}, mnuOntop);
  v.Visit({"mnuHow"}, mnuHow);
  v.Visit({"mnuAbout"}, mnuAbout);
}

bool ExerciseFrame::Click(const ControlRef& c) {
  const std::string& n = c.Name;
  // Needed before the comparisons: a control this window lacks has an empty name, which an empty
  // reference would match.
  if (n.empty()) return false;
  if (n == names_.Close) {
    JumpTo(WindowId::Alap);
  } else if (n == names_.Exercise1) {
    DrillWindow& drill = app_.ShowDrill(1);
    drill.Form().Command5.Enabled = false;
    drill.SetHeading("1. Put in the right verb forms.");
    // The owner is still alive after this, until ReleaseUnloaded, so the handler can return
    // through it.
    app_.Unload(owner_.Id());
  } else if (n == names_.Exercise2a) {
    app_.ShowDrill(2);
    app_.Unload(owner_.Id());
  } else if (n == names_.Exercise3) {
    JumpTo(WindowId::Zelmo08d3);
  } else if (n == names_.Exercise4) {
    JumpTo(WindowId::Zelmo08d4);
  } else if (n == names_.Char) {
    KeyHelp.Visible = !KeyHelp.Visible;
  } else if (n == "mnuOntop") {
    mnuOntop_Click();
  } else if (n == "mnuHow") {
    mnuHow_Click();
  } else if (n == "mnuAbout") {
    app_.OpenAbout();
  } else if (n == names_.Exercise2b || n == names_.KeyHelp || n == names_.GoTo) {
    // 2b is never offered; a plain click on the key help hits no letter.
  } else {
    return false;
  }
  return true;
}

bool ExerciseFrame::ClickAt(const ControlRef& c, int index) {
  if (c.Name.empty() || c.Name != names_.KeyHelp) return false;
  KeyHelp_ClickAt(index);
  return true;
}

void ExerciseFrame::JumpTo(WindowId window) {
  app_.Show(window);
  app_.Unload(owner_.Id());
}

void ExerciseFrame::mnuOntop_Click() {
  const bool topmost = !mnuOntop.Checked;
  // Both writes take the value worked out before either, which keeps the mark and the window in
  // step.
  SetTopmost(owner_.Props(), topmost);
  mnuOntop.Checked = topmost;
}

void ExerciseFrame::mnuHow_Click() {
  const bool drill = owner_.Id() == WindowId::Zelmo08d1;
  const Module1& shared = app_.Shared();
  app_.Ui().ShowMessage({HowToText(drill, shared.CrLf), MessageIcon::Information, shared.AppTitle});
  // SetFocus throws for a hidden or disabled control, so Text1 must be able to take the focus
  // here.
  if (drill) owner_.SetFocus({"Text1"});
}

// The key help as a keypad: the letter goes into the box that last had the
// focus, at its caret, and the focus goes back there.
void ExerciseFrame::KeyHelp_ClickAt(int index) {
  const std::string_view letter = KeyHelpLetterAt(index);
  // A copy, because the handlers run below can change which box the window remembers. With no box
  // focused so far the name is empty and the lookup finds nothing.
  const ControlRef target = owner_.LastFocusedTextBox();
  TextBox* box = owner_.FindTextBox(target);
  // TextEdited would bypass the lock, and SetFocus throws on a hidden or disabled box, so these
  // cases end here with nothing changed.
  if (letter.empty() || !box || box->Locked || !box->Visible || !box->Enabled) return;
  // The stored caret may lie beyond a text that has since become shorter; the insertion must stay
  // inside it.
  const int caret = std::min(box->Caret, Utf8Length(box->Text));
  std::string text = box->Text;
  // The caret counts characters and insert counts bytes: caret 1 in "ár" is byte 2, so é gives
  // "áér".
  text.insert(Utf8Offset(text, caret), letter);
  owner_.TextEdited(target, std::move(text));
  owner_.SetFocus(target);
  // Set last, so that it overrides what the change and got-focus handlers did to the caret. The
  // letter is one character, so caret 2 becomes 3.
  box->CaretToEnd = false;
  box->CaretRequest = caret + 1;
  box->Caret = caret + 1;
}

std::string ExerciseFrame::HowToText(bool drill, const std::string& crlf) {
  const std::string first =
      drill ? "Click the \"Start\" button and put your solution in the gap. Then press the "
              "\"Enter\" key. Go on."
            : "Click the \"Start\" button and put your solution in any of the gaps. Then click "
              "the \"Next\" button or press the \"Enter\" key. Go on.";
  return first + crlf + crlf +
         "If you want to see how to type the special Hungarian characters (á, é etc.) on an "
         "English keyboard, click the \"Char\" button. If you want that information to "
         "desappear, click again.";
}

void ExerciseFrame::AddLayout(WindowLayout& layout, const FrameNames& names,
                              const FramePlaces& places) {
  const FontSpec buttonFont{"MS Sans Serif", 9.75, true};
  const FontSpec numberFont{"MS Sans Serif", 13.5, true};
  auto button = [&](const std::string& name, TwipRect place, const FontSpec& font,
                    std::string accessible) {
    // Matches Visit, which skips the same empty names; a control in only one of the two would have
    // a place without state or state without a place.
    if (name.empty()) return;
    ControlLayout c;
    c.Ref = {name};
    c.Kind = ControlKind::Button;
    c.Place = place;
    c.Font = font;
    c.AccessibleName = std::move(accessible);
    layout.Controls.push_back(c);
  };
  button(names.Close, places.Close, buttonFont, "Close: back to the main menu");
  button(names.Exercise1, places.Exercise1, numberFont, "Exercise 1");
  button(names.Exercise2a, places.Exercise2a, numberFont, "Exercise 2a");
  button(names.Exercise2b, places.Exercise2b, numberFont, "Exercise 2b");
  button(names.Exercise3, places.Exercise3, numberFont, "Exercise 3");
  button(names.Exercise4, places.Exercise4, numberFont, "Exercise 4");
  button(names.Char, places.Char, buttonFont, "Char: show or hide the Hungarian keys");

  if (!names.GoTo.empty()) {
    ControlLayout go;
    go.Ref = {names.GoTo};
    go.Kind = ControlKind::Label;
    go.Place = places.GoTo;
    go.Font = {"Arial", 12, true};
    go.ForeColor = places.GoToColor;
    go.AccessibleDescription = "heading of the exercise buttons";
    layout.Controls.push_back(go);
  }

  // Added without the empty-name test that the buttons and the heading get, so names.KeyHelp has
  // to be set.
  ControlLayout help;
  help.Ref = {names.KeyHelp};
  help.Kind = ControlKind::Label;
  help.Place = places.KeyHelp;
  help.Font = {"MS Serif", places.KeyHelpSize, true};
  help.ForeColor = places.KeyHelpFore;
  help.BackColor = places.KeyHelpBack;
  help.Border = true;
  help.Alignment = Align::Center;
  help.AccessibleDescription = "Hungarian keys: each letter is a button that types it";
  // ClickAt needs the index of the character hit to tell the letters apart; a plain click is taken
  // by Click and does nothing.
  help.ReportsClickedCharacter = true;
  layout.Controls.push_back(help);

  // The item names are fixed and must stay equal to those in Visit and Click.
  layout.Menus.push_back({"&Options", {{{"mnuOntop"}, true}}});
  layout.Menus.push_back({"&Help", {{{"mnuHow"}}, {{"mnuAbout"}}}});
}

}  // namespace zelmo
