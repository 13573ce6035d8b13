#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include "shared/Controls.hpp"
#include "shared/Layout.hpp"

class QWidget;

namespace zelmo::ui {

constexpr int kTwipsPerPixel = 15;

inline int Px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
inline QRect Px(const TwipRect& r) {
  return QRect(Px(r.Left), Px(r.Top), Px(r.Width), Px(r.Height));
}

// 0xBBGGRR to QColor.
QColor ToQColor(Color c);

// The font a window names, at 96 dpi, with metric-compatible faces standing
// in for the ones Debian does not have.
QFont ToQFont(const FontSpec& design, double size);
inline QFont ToQFont(const FontSpec& design) { return ToQFont(design, design.Size); }
void InstallFontSubstitutes();

inline QString ToQString(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string ToStd(const QString& s) {
  const QByteArray utf8 = s.toUtf8();
  return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// Multi-line texts are CR LF in the core and LF in the widgets.
QString ToWidgetText(const std::string& core);
std::string ToCoreText(const QString& widget);

// Keeps a window above all others or not: the program's one platform call.
void ApplyTopmost(QWidget* window, bool topmost);

}  // namespace zelmo::ui
