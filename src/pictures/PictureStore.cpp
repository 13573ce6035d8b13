#include "PictureStore.hpp"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace zelmo::ui {
namespace {

// Pixel pictures mark their root with shape-rendering="crispEdges": they are
// drawn on their own pixel grid and must stay hard-edged when scaled.
bool IsPixelPicture(const QByteArray& svg) {
  const qsizetype rootEnd = svg.indexOf('>', svg.indexOf("<svg"));
  return svg.left(rootEnd).contains("shape-rendering=\"crispEdges\"");
}

QImage Render(const QByteArray& svg, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QSvgRenderer renderer(svg);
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

QPixmap PictureStore::Pixmap(PictureId id, qreal dpr, QSize logicalSize) {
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
  // The program icon has a drawing of its own for 16 x 16 pixels.
  const bool small = id == PictureId::ProgramIcon && deviceSize == QSize(16, 16);
  QFile file(small ? QStringLiteral(":/pictures/icon01-16.svg") : ResourcePath(id));
  const QByteArray svg = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  if (svg.isEmpty()) {
    // A picture the build left out: say so, and show a plain box instead.
    qWarning("zelmo: picture resource %s is missing", qPrintable(file.fileName()));
  }

  QImage image;
  if (small) {
    image = Render(svg, deviceSize);
    SnapAlpha(image);
  } else if (IsPixelPicture(svg) && deviceSize.width() >= naturalSize.width() &&
             deviceSize.height() >= naturalSize.height()) {
    // Render on the picture's own grid, then enlarge each pixel to a block.
    image = Render(svg, naturalSize);
    SnapAlpha(image);
    if (deviceSize != naturalSize)
      image = image.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  } else {
    image = Render(svg, deviceSize);
  }
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(dpr);
  cache_.insert(key, pixmap);
  return pixmap;
}

QIcon PictureStore::Icon(PictureId id) {
  QIcon icon;
  icon.addPixmap(Pixmap(id, 1.0, QSize(16, 16)));
  icon.addPixmap(Pixmap(id, 1.0, QSize(32, 32)));
  icon.addPixmap(Pixmap(id, 2.0, QSize(32, 32)));
  return icon;
}

}  // namespace zelmo::ui
