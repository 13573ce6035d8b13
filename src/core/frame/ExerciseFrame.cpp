/*
 * Runs the controls that exercise windows have in common: jumps between exercises, the way back to
 * the menu, the key help and the menu items. AddLayout describes the controls for a window, and
 * MakeControls ties the same names to fields and handlers, so both must be given the same
 * FrameNames. An event then goes through the control table to a handler, which acts on the owner
 * window or the program. The key-help line serves as both label and keypad: its text is searched
 * to learn which letter a clicked character belongs to.
 */
#include "ExerciseFrame.hpp"

#include <string_view>

#include "shared/Module1.hpp"
#include "shared/Text.hpp"

namespace zelmo {

// KeyHelpLetterAt searches this text, so its wording is also the keypad's geometry. A letter must
// stand before its key, and another small accented letter anywhere in the line would start a key
// of its own. The doubled backslash is one character.
const char* const kKeyHelpText =
    "á  ( ' );  é ( ; );  í ( ` );  ó ( = );  ö ( 0 );  ő ( [ );  ú ( ] );  ü ( - );  ű ( \\ )";

namespace {

// The letter of the key-help segment that character `index` falls in.
std::string_view KeyHelpLetterAt(int index) {
  const std::string_view text = kKeyHelpText;
  // Keeps the last letter met on the way to `index`, so the spaces, brackets and key sign after a
  // letter count as part of it. Index 5, the apostrophe, still gives á; index 11 gives é. A
  // negative index gives an empty view.
  std::string_view letter;
  std::size_t at = 0;
  for (int n = 0; n <= index && at < text.size(); ++n) {
    for (std::string_view l : SmallHungarianLetters())
      if (text.substr(at, l.size()) == l) letter = l;
    // `n` counts characters but `at` counts bytes, and the accented letters take two bytes each in
    // UTF-8.
    at = Utf8Offset(text, n + 1);
  }
  return letter;
}

// A key without a case here gets an empty name, so a new letter mapping needs a case too or its
// spoken name lacks the key.
std::string KeyName(char typed) {
  switch (typed) {
    case '\'': return UiText(TextId::KeyApostrophe);
    case ';': return UiText(TextId::KeySemicolon);
    case '`': return UiText(TextId::KeyGrave);
    case '=': return UiText(TextId::KeyEquals);
    case '0': return UiText(TextId::KeyZero);
    case '[': return UiText(TextId::KeyLeftBracket);
    case ']': return UiText(TextId::KeyRightBracket);
    case '-': return UiText(TextId::KeyHyphen);
    case '\\': return UiText(TextId::KeyBackslash);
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
  // A key is opened when the letter changes, with its End set to the end of the line; the next
  // letter then pulls that End back to its own start. So á spans 0 to 11 and é begins at 11, while
  // the last key keeps the full length.
  for (int i = 0; i < length; ++i) {
    const std::string_view letter = KeyHelpLetterAt(i);
    if (letter.empty() || letter == last) continue;
    if (!keys.empty()) keys.back().End = i;
    last = letter;
    keys.push_back({i, length, UiText(TextId::KeypadKey, {letter, KeyName(TypedKeyFor(letter))})});
  }
  return keys;
}

// MakeControls reads names_, so names_ must stay declared before controls_ in the class: members
// are initialized in that order.
ExerciseFrame::ExerciseFrame(Program& program, Window& owner, FrameNames names)
    : program_(program), owner_(owner), names_(std::move(names)), controls_(MakeControls()) {
  // A story window does not offer a jump to itself, nor to an exercise the program does not offer.
  if (owner.Id() == WindowId::Zelmo08d3 || !program.Offers(Exercise::Three))
    Exercise3.Enabled = false;
  if (owner.Id() == WindowId::Zelmo08d4 || !program.Offers(Exercise::Four))
    Exercise4.Enabled = false;
  if (!program.Offers(Exercise::One)) Exercise1.Enabled = false;
  if (!program.Offers(Exercise::TwoA)) Exercise2a.Enabled = false;
}

// The frame's controls under this window's names; a control the window
// handles itself has no name here.
ControlTable<ExerciseFrame> ExerciseFrame::MakeControls() const {
  using F = ExerciseFrame;
  const std::vector<ControlRow<F>> all{
      {.Name = names_.Close, .Visit = &Field<&F::Close>, .Click = &On<&F::Close_Click>},
      {.Name = names_.Exercise1, .Visit = &Field<&F::Exercise1>, .Click = &On<&F::Exercise1_Click>},
      {.Name = names_.Exercise2a,
       .Visit = &Field<&F::Exercise2a>,
       .Click = &On<&F::Exercise2a_Click>},
      {.Name = names_.Exercise2b, .Visit = &Field<&F::Exercise2b>},  // never offered
      {.Name = names_.Exercise3, .Visit = &Field<&F::Exercise3>, .Click = &On<&F::Exercise3_Click>},
      {.Name = names_.Exercise4, .Visit = &Field<&F::Exercise4>, .Click = &On<&F::Exercise4_Click>},
      {.Name = names_.Char, .Visit = &Field<&F::Char>, .Click = &On<&F::Char_Click>},
      {.Name = names_.KeyHelp,
       .Visit = &Field<&F::KeyHelp>,
       .ClickAt = [](F& f, int, int character) { f.KeyHelp_ClickAt(character); }},
      {.Name = names_.GoTo, .Visit = &Field<&F::GoTo>},
      {.Name = "mnuOntop", .Visit = &Field<&F::mnuOntop>, .Click = &On<&F::mnuOntop_Click>},
      {.Name = "mnuHow", .Visit = &Field<&F::mnuHow>, .Click = &On<&F::mnuHow_Click>},
      {.Name = "mnuAbout", .Visit = &Field<&F::mnuAbout>, .Click = &On<&F::mnuAbout_Click>},
  };
  std::vector<ControlRow<F>> rows;
  // An unnamed row is dropped, which leaves that control to the window's own handling.
  for (const auto& row : all)
    if (!row.Name.empty()) rows.push_back(row);
  return ControlTable<F>(std::move(rows));
}

// The On&Top handler toggles, so a second Load would turn the setting back.
void ExerciseFrame::Load() {
  owner_.CenterOnScreen();
  mnuOntop_Click();
}

// Unload comes last, and nothing here touches the frame or its window after it.
void ExerciseFrame::Close_Click() {
  program_.Open(WindowId::Alap);
  program_.Unload(owner_.Id());
}

void ExerciseFrame::Exercise1_Click() { program_.OpenExercise(Exercise::One, owner_.Id()); }
void ExerciseFrame::Exercise2a_Click() { program_.OpenExercise(Exercise::TwoA, owner_.Id()); }
void ExerciseFrame::Exercise3_Click() { program_.OpenExercise(Exercise::Three, owner_.Id()); }
void ExerciseFrame::Exercise4_Click() { program_.OpenExercise(Exercise::Four, owner_.Id()); }
// Shown, the keys are told by their names ("á, key apostrophe; ...").
void ExerciseFrame::Char_Click() {
  KeyHelp.Visible = !KeyHelp.Visible;
  // Hiding the help ends here; only showing it is announced.
  if (!KeyHelp.Visible) return;
  std::string keys;
  for (const KeypadKey& key : KeyHelpKeypad()) keys += (keys.empty() ? "" : "; ") + key.Name;
  program_.Ui().Announce(owner_.Id(), {}, keys);
}
void ExerciseFrame::mnuAbout_Click() { program_.OpenAbout(); }

// The window property and the check mark are set from one value, so they stay in step.
void ExerciseFrame::mnuOntop_Click() {
  const bool topmost = !mnuOntop.Checked;
  SetTopmost(owner_.Props(), topmost);
  mnuOntop.Checked = topmost;
}

void ExerciseFrame::mnuHow_Click() {
  const bool drill = owner_.Id() == WindowId::Zelmo08d1;
  const Module1& shared = program_.Shared();
  const lesson::LessonTexts& texts = program_.Material().Texts;
  Continuation then;
  // Only the drill window gets the focus put back in Text1 once the message is closed; for a story
  // window `then` stays empty. The lambda holds `this`, so the frame must outlive the open
  // message.
  if (drill) then = [this] { owner_.SetFocus({"Text1"}); };
  owner_.ShowMessage(
      {drill ? texts.HowToDrill : texts.HowToStory, MessageIcon::Information, shared.AppTitle},
      std::move(then));
}

// The key help as a keypad: the letter goes into the box that last had the
// focus, at its caret, and the focus goes back there.
void ExerciseFrame::KeyHelp_ClickAt(int index) {
  const std::string_view letter = KeyHelpLetterAt(index);
  const ControlRef target = owner_.LastFocusedTextBox();
  TextBox* box = owner_.FindTextBox(target);
  // Without a letter or a box that can be typed in, the click does nothing. The null test has to
  // come before the box's own fields.
  if (letter.empty() || !box || box->Locked || !box->Visible || !box->Enabled) return;
  // The stored caret may lie beyond the shown text: with 2 characters and a caret of 5, the letter
  // goes in at 2. The equal ends passed on mean that no text is replaced.
  const int caret = std::min(box->Caret, ShownLength(box->Text));
  owner_.TextInserted(target, letter, {caret, caret});
  // Read after the insertion and before SetFocus, so the caret can be put back whatever the focus
  // change does to it.
  const int after = box->Caret;
  owner_.SetFocus(target);
  owner_.PlaceCaret(target, after);
}

void ExerciseFrame::AddLayout(WindowLayout& layout, const FrameNames& names,
                              const FramePlaces& places) {
  const FontSpec buttonFont{"MS Sans Serif", 9.75, true};
  const FontSpec numberFont{"MS Sans Serif", 13.5, true};
  auto button = [&](const std::string& name, TwipRect place, const FontSpec& font,
                    TextId accessible) {
    // Matches the filter in MakeControls: a button the window handles itself is not laid out here.
    if (name.empty()) return;
    ControlLayout c;
    c.Ref = {name};
    c.Kind = ControlKind::Button;
    c.Place = place;
    c.Font = font;
    c.AccessibleName = UiText(accessible);
    layout.Controls.push_back(c);
  };
  button(names.Close, places.Close, buttonFont, TextId::FrameCloseName);
  button(names.Exercise1, places.Exercise1, numberFont, TextId::Exercise1Name);
  button(names.Exercise2a, places.Exercise2a, numberFont, TextId::Exercise2aName);
  button(names.Exercise2b, places.Exercise2b, numberFont, TextId::Exercise2bName);
  button(names.Exercise3, places.Exercise3, numberFont, TextId::Exercise3Name);
  button(names.Exercise4, places.Exercise4, numberFont, TextId::Exercise4Name);
  button(names.Char, places.Char, buttonFont, TextId::FrameCharName);

  if (!names.GoTo.empty()) {
    ControlLayout go;
    go.Ref = {names.GoTo};
    go.Kind = ControlKind::Label;
    go.Place = places.GoTo;
    go.Font = {"Arial", 12, true};
    go.ForeColor = places.GoToColor;
    go.AccessibleDescription = UiText(TextId::FrameGoToRole);
    layout.Controls.push_back(go);
  }

  ControlLayout help;
  help.Ref = {names.KeyHelp};
  help.Kind = ControlKind::Label;
  help.Place = places.KeyHelp;
  help.Font = {"MS Serif", places.KeyHelpSize, true};
  help.ForeColor = places.KeyHelpFore;
  help.BackColor = places.KeyHelpBack;
  help.Border = true;
  help.Alignment = Align::Center;
  help.AccessibleDescription = UiText(TextId::KeyHelpRole);
  // KeyHelp_ClickAt needs the index of the clicked character, not just the click.
  help.ReportsClickedCharacter = true;
  layout.Controls.push_back(help);

  // These menu names must match the literals in MakeControls, or the items find no handler.
  layout.Menus.push_back({UiText(TextId::MenuOptions), {{{"mnuOntop"}, true}}});
  layout.Menus.push_back({UiText(TextId::MenuHelp), {{{"mnuHow"}}, {{"mnuAbout"}}}});
}

}  // namespace zelmo
