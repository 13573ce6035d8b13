// libFuzzer target for the Qt side of the text path: the conversions between
// the core's UTF-8 and Qt's UTF-16, and the core's intake of typed and pasted
// text against Qt's own Unicode tables as an oracle.
#include <QString>
#include <QUtf8StringView>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <climits>

#include "CoreText.hpp"
#include "Style.hpp"
#include "shared/Input.hpp"
#include "shared/Text.hpp"

namespace {

using namespace zelmo;
using namespace zelmo::ui;

void Require(bool ok) {
  if (!ok) std::abort();
}

bool HasLoneSurrogate(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
      ++i;
    else if (text[i].isSurrogate())
      return true;
  }
  return false;
}

// Line breaks only as CR LF, and no character a widget would read as one.
bool CoreLineBreaks(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) return false;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return text.find("\xE2\x80\xA9") == std::string::npos;
}

void CheckUtf8(const std::string& bytes) {
  const QString q = ToQString(bytes);
  Require(!HasLoneSurrogate(q));
  Require(ToQString(ToStd(q)) == q);
  if (QUtf8StringView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8()) {
    Require(ToStd(q) == bytes);  // nothing dropped, a leading U+FEFF included
    if (CoreLineBreaks(bytes)) Require(ToCoreText(ToWidgetText(bytes)) == bytes);
  }
}

// What the intake must make of a text: no format characters, line breaks
// as CR LF, NFC as Qt has it, the program's letters.
// Format characters are found by code point: a pair of surrogates is one
// character (the tags U+E0001..E007F, say).
QString Oracle(QString q) {
  QList<uint> points = q.toUcs4();
  points.removeIf([](uint c) { return QChar::category(char32_t{c}) == QChar::Other_Format; });
  q = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  q.replace(QChar('\r'), QChar('\n'));
  q.replace(QChar::ParagraphSeparator, QChar('\n'));
  q = q.normalized(QString::NormalizationForm_C);
  q.replace(QChar(0xF5), QChar(0x151)).replace(QChar(0xFB), QChar(0x171));
  q.replace(QChar(0xD5), QChar(0x150)).replace(QChar(0xDB), QChar(0x170));
  return q.replace(QChar('\n'), QStringLiteral("\r\n"));
}

void CheckUtf16(const QString& q) {
  const std::string utf8 = ToStd(q);
  Require(ToStd(ToQString(utf8)) == utf8);
  if (!HasLoneSurrogate(q)) Require(ToQString(utf8) == q);
  if (!q.contains(QChar('\r')) && !HasLoneSurrogate(q))
    Require(ToWidgetText(ToCoreText(q)) ==
            QString(q).replace(QChar::ParagraphSeparator, QChar('\n')));

  const std::u16string_view units(QStringView(q).utf16(), static_cast<std::size_t>(q.size()));
  InputReader whole(INT_MAX);
  whole.Feed(units);
  const std::string program = whole.Finish();
  Require(!whole.Cut());
  Require(ProgramText(program) == program);
  if (!HasLoneSurrogate(q)) Require(ToQString(program) == Oracle(q));

  // Cut to any room: never longer, still the program's text, and fed in
  // pieces the same as fed whole.
  for (int room : {0, 1, 3, Utf8Length(program) / 2, Utf8Length(program)}) {
    InputReader cut(room);
    cut.Feed(units);
    const std::string part = cut.Finish();
    Require(Utf8Length(part) <= room);
    Require(ProgramText(part) == part);
    Require(cut.Cut() == (part != program));
    InputReader pieces(room);
    for (std::size_t at = 0; at < units.size() && pieces.Feed(units.substr(at, 3)); at += 3) {
    }
    Require(pieces.Finish() == part);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckUtf8(bytes);
  CheckUtf16(QString(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2)));
  return 0;
}
