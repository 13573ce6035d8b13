#include "Style.hpp"

#include <QStringDecoder>
#include <QStringEncoder>
#include <cmath>

#include "shared/Input.hpp"

namespace zelmo::ui {

QColor ToQColor(Color c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

QFont ToQFont(const FontSpec& design, double size) {
  QFont font(ToQString(design.Family));
  font.setPixelSize(static_cast<int>(std::lround(size * 96.0 / 72.0)));
  font.setBold(design.Bold);
  font.setItalic(design.Italic);
  return font;
}

void InstallFontSubstitutes() {
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
  QFont::insertSubstitutions(QStringLiteral("MS Serif"), {QStringLiteral("Liberation Serif"),
                                                          QStringLiteral("Times New Roman")});
  QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                             {QStringLiteral("Liberation Serif")});
}

QString ToQString(std::string_view utf8) {
  // QString::fromUtf8 would drop one leading byte order mark.
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                     QStringConverter::Flag::ConvertInitialBom);
  return decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string ToStd(const QString& s) {
  const QByteArray utf8 = s.toUtf8();
  return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

QString ToWidgetText(std::string_view core) { return ToQString(ShownText(core)); }

std::string ToCoreText(const QString& widget) {
  QString text = widget;
  text.replace(QChar::ParagraphSeparator, QChar('\n'));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\n'), QStringLiteral("\r\n"));
  return ToStd(text);
}

}  // namespace zelmo::ui
