#include "Style.hpp"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cmath>
#include <optional>

#include "shared/Input.hpp"

namespace zelmo::ui {

QColor ToQColor(Color c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

namespace {

// Each family a design names, and the faces that stand in for it: the
// windows are measured in the Liberation faces (a dependency of the package),
// so they come first and the design's name last.
const QHash<QString, QStringList>& Substitutes() {
  static const QHash<QString, QStringList> table{
      {QStringLiteral("MS Sans Serif"),
       {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}},
      {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}},
      {QStringLiteral("MS Serif"),
       {QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")}},
      {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif")}}};
  return table;
}

// A style icon loaded on first use: QMenuBar asks for its overflow arrow when
// it is made, and loading it from its PNG file starts Qt's image-format
// plugins, which the windows do not otherwise need.
class DeferredIconEngine final : public QIconEngine {
 public:
  DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which)
      : style_(style), which_(which) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  bool isNull() override { return Icon().isNull(); }
  QString key() const override { return QStringLiteral("zelmo.deferred"); }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& Icon() {
    if (!icon_) icon_ = style_->standardIcon(which_);
    return *icon_;
  }
  const QStyle* style_;
  QStyle::StandardPixmap which_;
  std::optional<QIcon> icon_;
};

class ZelmoStyle final : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
      return QIcon(new DeferredIconEngine(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
  }
};

}  // namespace

void InstallStyle() { QApplication::setStyle(new ZelmoStyle); }

QFont ToQFont(const FontSpec& design, double size) {
  // The design's family as the first of its stand-ins (the package depends
  // on the Liberation faces), one name alone: with more names, or
  // substitutes for it, Qt asks fontconfig for a sorted fallback list for
  // each face as it loads it; with one, only once a character is missing.
  // The font is matched when first drawn, after the window is mapped.
  const QString family = ToQString(design.Family);
  const auto stand = Substitutes().find(family);
  QFont font(stand == Substitutes().end() ? family : stand->constFirst());
  font.setPixelSize(static_cast<int>(std::lround(size * 96.0 / 72.0)));
  font.setBold(design.Bold);
  font.setItalic(design.Italic);
  return font;
}

void InstallFontSubstitutes() {
  for (auto it = Substitutes().begin(); it != Substitutes().end(); ++it)
    QFont::insertSubstitutions(it.key(), it.value());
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

}  // namespace zelmo::ui
