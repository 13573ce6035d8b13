#pragma once

#include <QString>

#include "shared/Text.hpp"

namespace zelmo::test {

// The keys a learner presses on an English keyboard to type `text`.
inline QString KeysFor(const QString& text) {
  QString keys;
  for (QChar c : text) {
    QChar key = c;
    for (const KeyPair& pair : HungarianKeyPairs())
      if (pair.Letter == c.unicode()) key = QChar(pair.Typed);
    keys += key;
  }
  return keys;
}

}  // namespace zelmo::test
