#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "shared/Controls.hpp"
#include "shared/Layout.hpp"
#include "shared/ViewRules.hpp"

class QWidget;

namespace zelmo::ui {

// A place in twips as the core converts it to pixels (ViewRules.hpp).
inline QRect Px(const TwipRect& r) {
  const PixelRect p = Pixels(r);
  return QRect(p.Left, p.Top, p.Width, p.Height);
}

// 0xBBGGRR to QColor.
QColor ToQColor(Color c);

// The font a window names, at 96 dpi, with metric-compatible faces standing
// in for the ones Debian does not have.
QFont ToQFont(const FontSpec& design, double size);
inline QFont ToQFont(const FontSpec& design) { return ToQFont(design, design.Size); }
void InstallFontSubstitutes();

// The application's style: the platform's own, with the pictures it reads
// from image files (a menu bar's overflow arrow) read only when drawn.
void InstallStyle();

// The one conversion each way between the core's UTF-8 and Qt's UTF-16.
// Nothing is dropped or added: a leading U+FEFF stays a character, so a text
// converted there and back is the same text. Invalid UTF-8 becomes U+FFFD, a
// lone surrogate "?".
QString ToQString(std::string_view utf8);
std::string ToStd(const QString& s);

// Multi-line texts are CR LF in the core and LF in the widgets (the core's
// ShownText).
QString ToWidgetText(std::string_view core);

}  // namespace zelmo::ui
