// libFuzzer target for the text path: key mapping, space tidying, trimming,
// and judging an arbitrary answer in the drill and story windows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "drill/DrillWindow.hpp"
#include "shared/Text.hpp"
#include "program/App.hpp"
#include "story/StoryWindow.hpp"

namespace {

using namespace zelmo;

class QuietUi final : public UiPort {
 public:
  void Beep() override {}
  void ShowMessage(const Message&) override {}
  void Focus(WindowId, const ControlRef&) override {}
  void ShowWindow(WindowId) override {}
  void UnloadWindow(WindowId) override {}
  void EndProgram() override {}
  ScreenSize Screen() const override { return {19200, 14400}; }
};

void Require(bool ok) {
  if (!ok) std::abort();
}

void CheckTextServices(std::string_view text) {
  const std::string collapsed = CollapsedSpaces(text);
  Require(collapsed.find("  ") == std::string::npos);
  Require(collapsed.size() <= text.size());
  std::string a(text), b(collapsed);
  std::erase(a, ' ');
  std::erase(b, ' ');
  Require(a == b);

  const std::string_view trimmed = TrimSpaces(text);
  Require(trimmed.empty() || (trimmed.front() != ' ' && trimmed.back() != ' '));
  Require(text.find(trimmed) != std::string_view::npos);

  Require(FoldTypedText(text).size() <= text.size());
  Require(Utf8Offset(text, Utf8Length(text)) == text.size());

  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    char16_t code = static_cast<char16_t>(static_cast<unsigned char>(text[i]) |
                                          static_cast<unsigned char>(text[i + 1]) << 8);
    const char16_t typed = code;
    MapHungarianKey(code);
    Require(code == typed || code >= 0xC1);
  }
}

// Judges `answer` in a drill or story state chosen by `selector`.
void Judge(std::uint8_t selector, std::uint8_t progress, const std::string& answer) {
  QuietUi ui;
  ClockSeededSource random(selector * 131u + progress);
  App app(ui, random);
  const int kind = selector % 5;
  Window* window = nullptr;
  ControlRef box{"Text1"};
  auto expected = [&]() -> std::string {
    if (kind < 3) return static_cast<DrillWindow*>(window)->ExpectedText();
    auto* story = static_cast<StoryWindow*>(window);
    const auto& s = story->State();
    box = {"Text1", s.CurrentGap};
    return s.ExpectedForms.at(static_cast<std::size_t>(s.PersonIndex))
        .at(static_cast<std::size_t>(s.CurrentGap));
  };
  if (kind < 3) {
    DrillWindow& drill = app.ShowDrill(kind == 2 ? 2 : 1);
    if (kind == 1) drill.Click({"Plus"});
    window = &drill;
  } else {
    window = &app.Show(kind == 3 ? WindowId::Zelmo08d3 : WindowId::Zelmo08d4);
    auto* story = static_cast<StoryWindow*>(window);
    ComboBox& persons = story->Form().Combo1;
    persons.Text = persons.Items.at(static_cast<std::size_t>(selector / 5 % 3));
    window->Click({"Combo1"});
  }
  window->Click({"Command1"});
  for (int k = 0; k < progress % 40; ++k) {
    const std::string right = expected();
    window->TextEdited(box, right);
    window->EnterPressed();
  }
  const std::string want = expected();
  const bool judging = kind < 3 && static_cast<DrillWindow*>(window)->Form().Command2.Enabled;
  window->TextEdited(box, answer);
  window->EnterPressed();
  // A wrong answer stays in the box, tidied.
  if (judging && TrimSpaces(CollapsedSpaces(answer)) != want)
    Require(static_cast<DrillWindow*>(window)->Form().Text1.Text == CollapsedSpaces(answer));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  CheckTextServices(text);
  Judge(data[0], data[1], text);
  return 0;
}
