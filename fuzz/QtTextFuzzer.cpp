// libFuzzer target for the Qt side of the text path: the conversions between
// the core's UTF-8 and Qt's UTF-16, the tidying of typed and pasted text, and
// the length count and cut of the answer boxes.
#include <QString>
#include <QUtf8StringView>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "AnswerBox.hpp"
#include "Style.hpp"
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

void CheckUtf16(const QString& q) {
  const std::string utf8 = ToStd(q);
  Require(ToStd(ToQString(utf8)) == utf8);
  if (!HasLoneSurrogate(q)) Require(ToQString(utf8) == q);
  if (!q.contains(QChar('\r'))) {
    Require(CoreLength(q) == Utf8Length(ToCoreText(q)));
    if (!HasLoneSurrogate(q))
      Require(ToWidgetText(ToCoreText(q)) ==
              QString(q).replace(QChar::ParagraphSeparator, QChar('\n')));
  }

  const QString program = ProgramText(q);
  Require(ProgramText(program) == program);
  for (QChar c : program) Require(c.category() != QChar::Other_Format);

  for (qsizetype limit :
       {qsizetype{0}, qsizetype{1}, qsizetype{3}, CoreLength(q) / 2, CoreLength(q)}) {
    const QString prefix = CoreLengthPrefix(q, limit);
    Require(q.startsWith(prefix));
    Require(CoreLength(prefix) <= limit);
    if (prefix.size() < q.size()) {
      Require(!(prefix.size() > 0 && prefix.back().isHighSurrogate() &&
                q[prefix.size()].isLowSurrogate()));
      Require(CoreLength(q.left(prefix.size() + (q[prefix.size()].isHighSurrogate() ? 2 : 1))) >
              limit);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckUtf8(bytes);
  CheckUtf16(QString(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2)));
  return 0;
}
