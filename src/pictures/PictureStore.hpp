#pragma once

#include <QHash>
#include <QIcon>
#include <QImage>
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

  // The picture drawn from its SVG source, as Pixmap draws it on a first use
  // (an invalid `logicalSize`: its natural size).
  static QImage Drawn(PictureId id, qreal dpr, QSize logicalSize = {});
  // The name a drawing is kept under, in the cache and among the pictures
  // drawn at build time ("1-16x16@1").
  static QString Key(PictureId id, qreal dpr, QSize logicalSize = {});
  // Whether Pixmap takes this picture at this size from the drawings made at
  // build time rather than drawing it.
  static bool DrawnAtBuildTime(PictureId id, qreal dpr, QSize logicalSize = {});
  // A drawing as zelmo_prerender writes it: its key's length and key (UTF-8),
  // its QImage::Format, width and height (32-bit each), then the pixels, row
  // by row. The program reads such drawings, one after another, from
  // :/prerendered/pictures.bin.
  static QByteArray Serialized(const QString& key, const QImage& image);

 private:
  struct Source;
  QPixmap Pixmap(Source& source, qreal dpr, QSize logicalSize);
  static QImage Draw(Source& source, qreal dpr, QSize logicalSize);

  QHash<QString, QPixmap> cache_;
};

}  // namespace zelmo::ui
