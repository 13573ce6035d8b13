#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>

#include "shared/PictureId.hpp"

namespace zelmo::ui {

// Renders each picture once per size and device pixel ratio and keeps it.
class PictureStore {
 public:
  static PictureStore& Instance();

  // The picture at its natural size (or `logicalSize`), rendered for `dpr`.
  // A null pixmap for PictureId::None.
  QPixmap Pixmap(PictureId id, qreal dpr = 1.0, QSize logicalSize = {});
  // A window icon with the 16x16 and 32x32 renderings.
  QIcon Icon(PictureId id);
  // A button face: the picture at its natural size, for 1x and 2x screens.
  QIcon Face(PictureId id);

  // Resource path of a picture's SVG source.
  static QString ResourcePath(PictureId id);

 private:
  struct Source;
  QPixmap Pixmap(Source& source, qreal dpr, QSize logicalSize);

  QHash<QString, QPixmap> cache_;
};

}  // namespace zelmo::ui
