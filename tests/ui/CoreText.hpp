#pragma once

#include <QString>
#include <string>

#include "Style.hpp"

namespace zelmo::ui {

// A widget's text as the core writes it (LF as CR LF): the inverse of
// ToWidgetText on the texts that gives, for the tests to compare with.
inline std::string ToCoreText(const QString& widget) {
  QString text = widget;
  text.replace(QChar::ParagraphSeparator, QChar('\n'));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\n'), QStringLiteral("\r\n"));
  return ToStd(text);
}

}  // namespace zelmo::ui
