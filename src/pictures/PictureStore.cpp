#include "PictureStore.hpp"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>
#include <optional>

namespace zelmo::ui {
namespace {

// Pixel pictures mark their root with shape-rendering="crispEdges": they are
// drawn on their own pixel grid and must stay hard-edged when scaled.
bool IsPixelPicture(const QByteArray& svg) {
  const qsizetype rootEnd = svg.indexOf('>', svg.indexOf("<svg"));
  return svg.left(rootEnd).contains("shape-rendering=\"crispEdges\"");
}

QImage Render(QSvgRenderer& renderer, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  if (renderer.isValid()) {
    renderer.render(&painter);
  } else {
    painter.setPen(Qt::black);
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.drawLine(image.rect().topLeft(), image.rect().bottomRight());
  }
  return image;
}

// Every pixel fully opaque or fully transparent, as on a palette icon.
void SnapAlpha(QImage& image) {
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      line[x] = qAlpha(line[x]) >= 128 ? (line[x] | 0xFF000000u) : 0u;
  }
}

}  // namespace

PictureStore& PictureStore::Instance() {
  static PictureStore store;
  return store;
}

QString PictureStore::ResourcePath(PictureId id) {
  const auto name = PictureName(id);
  return QStringLiteral(":/pictures/") +
         QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
         QStringLiteral(".svg");
}

// A picture's source, read and parsed on first use: renderings of several
// sizes share one parse.
struct PictureStore::Source {
  Source(PictureId picture, QString resource) : id(picture), path(std::move(resource)) {}
  explicit Source(PictureId picture) : Source(picture, ResourcePath(picture)) {}
  const QByteArray& Svg() {
    if (!svg) {
      QFile file(path);
      svg = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
      if (svg->isEmpty()) {
        // A picture the build left out: say so, and show a plain box instead.
        qWarning("zelmo: picture resource %s is missing", qPrintable(path));
      }
    }
    return *svg;
  }
  QSvgRenderer& Renderer() {
    if (!renderer) renderer = std::make_unique<QSvgRenderer>(Svg());
    return *renderer;
  }
  PictureId id;
  QString path;
  std::optional<QByteArray> svg;
  std::unique_ptr<QSvgRenderer> renderer;
};

QPixmap PictureStore::Pixmap(PictureId id, qreal dpr, QSize logicalSize) {
  Source source(id);
  return Pixmap(source, dpr, logicalSize);
}

QPixmap PictureStore::Pixmap(Source& source, qreal dpr, QSize logicalSize) {
  const PictureId id = source.id;
  if (id == PictureId::None) return {};
  const PictureSize natural = NaturalSize(id);
  const QSize naturalSize(natural.Width, natural.Height);
  if (!logicalSize.isValid()) logicalSize = naturalSize;
  const QString key = QStringLiteral("%1/%2x%3@%4")
                          .arg(static_cast<int>(id))
                          .arg(logicalSize.width())
                          .arg(logicalSize.height())
                          .arg(dpr);
  if (auto it = cache_.constFind(key); it != cache_.constEnd()) return *it;

  const QSize deviceSize = (QSizeF(logicalSize) * dpr).toSize();
  QImage image;
  if (id == PictureId::ProgramIcon && deviceSize == QSize(16, 16)) {
    // The program icon has a drawing of its own for 16 x 16 pixels.
    Source small(id, QStringLiteral(":/pictures/icon01-16.svg"));
    image = Render(small.Renderer(), deviceSize);
    SnapAlpha(image);
  } else if (IsPixelPicture(source.Svg()) && deviceSize.width() >= naturalSize.width() &&
             deviceSize.height() >= naturalSize.height()) {
    // Render on the picture's own grid, then enlarge each pixel to a block.
    image = Render(source.Renderer(), naturalSize);
    SnapAlpha(image);
    if (deviceSize != naturalSize)
      image = image.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  } else {
    image = Render(source.Renderer(), deviceSize);
  }
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(dpr);
  cache_.insert(key, pixmap);
  return pixmap;
}

QIcon PictureStore::Icon(PictureId id) {
  Source source(id);
  QIcon icon;
  icon.addPixmap(Pixmap(source, 1.0, QSize(16, 16)));
  icon.addPixmap(Pixmap(source, 1.0, QSize(32, 32)));
  icon.addPixmap(Pixmap(source, 2.0, QSize(32, 32)));
  return icon;
}

QIcon PictureStore::Face(PictureId id) {
  Source source(id);
  QIcon face;
  for (qreal dpr : {1.0, 2.0}) face.addPixmap(Pixmap(source, dpr, {}));
  return face;
}

}  // namespace zelmo::ui
