/*
 * Turns picture ids into pixmaps and icons. A request becomes a key of id, logical size and pixel
 * ratio; Pixmap looks that key up in the cache, then among the drawings compiled into the program,
 * and last draws the SVG through Source and Draw. The build-time tool uses the static methods,
 * which leave the cache alone, and ReadPrerendered must follow exactly the layout Serialized
 * writes. Pixmaps need a QGuiApplication, so one must exist before any is asked for.
 */
#include "PictureStore.hpp"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <cstring>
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
  // Colours must be unpremultiplied before alpha is forced up: half-transparent red is held as
  // 0x80800000, becomes 0x80FF0000 here and ends as 0xFFFF0000. Without this step it would end as
  // a dark red.
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      line[x] = qAlpha(line[x]) >= 128 ? (line[x] | 0xFF000000u) : 0u;
  }
}

QSize LogicalSize(PictureId id, QSize logicalSize) {
  // A default QSize is -1 x -1 and so invalid; 0 x 0 counts as valid and is kept.
  if (logicalSize.isValid()) return logicalSize;
  const PictureSize natural = NaturalSize(id);
  return {natural.Width, natural.Height};
}

QSize DeviceSize(QSize logicalSize, qreal dpr) { return (QSizeF(logicalSize) * dpr).toSize(); }

// The drawings made at build time, by key.
QHash<QString, QImage> ReadPrerendered() {
  QHash<QString, QImage> images;
  const QResource resource(QStringLiteral(":/prerendered/pictures.bin"));
  // data() gives the bytes as stored, so a compressed resource could not be walked record by
  // record. With no images, pictures are drawn from their SVG sources.
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
    return images;
  const uchar* at = resource.data();
  const uchar* const end = at + resource.size();
  auto word = [&](quint32& value) {
    if (end - at < 4) return false;
    // Copied rather than cast because a record can start at an odd address: one with the 9-byte
    // key "1-16x16@1" takes 4 + 9 + 12 + 1024 = 1049 bytes.
    std::memcpy(&value, at, 4);
    at += 4;
    return true;
  };
  quint32 length = 0, format = 0, width = 0, height = 0;
  // A record cut short or in another format ends the reading; the images before it are kept.
  while (word(length) && std::size_t(end - at) >= length) {
    const QString key = QString::fromUtf8(reinterpret_cast<const char*>(at), length);
    at += length;
    if (!word(format) || !word(width) || !word(height)) break;
    const qint64 bytes = qint64{width} * height * 4;
    if ((format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        end - at < bytes)
      break;
    QImage image(static_cast<int>(width), static_cast<int>(height),
                 static_cast<QImage::Format>(format));
    // At four bytes a pixel QImage rows have no padding, so one copy fills the whole image.
    std::memcpy(image.bits(), at, static_cast<std::size_t>(bytes));
    at += bytes;
    images.insert(key, image);
  }
  return images;
}

// A drawing made at build time, if there is one for `key` of this size.
QImage Prerendered(const QString& key, QSize deviceSize) {
  static const QHash<QString, QImage> images = ReadPrerendered();
  const QImage image = images.value(key);
  // A drawing under the right key but of another pixel size counts as a miss.
  return image.size() == deviceSize ? image : QImage();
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
      // A file that cannot be opened is stored as an empty array, not left unset, so it is tried
      // and warned about once per Source. The renderer made from it is invalid, which makes Render
      // draw the box.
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

// The id goes in as its number, so renumbering PictureId calls for a new prerendered file.
QString PictureStore::Key(PictureId id, qreal dpr, QSize logicalSize) {
  // Filled in first, so that leaving the natural size out and passing it give the same key. The
  // size stays logical: 16x16@2 and 32x32@1 both have 32 x 32 pixels but are kept apart, as their
  // pixmaps differ in pixel ratio.
  logicalSize = LogicalSize(id, logicalSize);
  return QStringLiteral("%1-%2x%3@%4")
      .arg(static_cast<int>(id))
      .arg(logicalSize.width())
      .arg(logicalSize.height())
      .arg(dpr);
}

// The image must be in one of the two ARGB32 formats: ReadPrerendered stops at any other and loses
// the records after it. Both sides use the machine's own byte order.
QByteArray PictureStore::Serialized(const QString& key, const QImage& image) {
  QByteArray bytes;
  auto word = [&bytes](quint32 value) { bytes.append(reinterpret_cast<const char*>(&value), 4); };
  const QByteArray name = key.toUtf8();
  word(static_cast<quint32>(name.size()));
  bytes += name;
  word(static_cast<quint32>(image.format()));
  word(static_cast<quint32>(image.width()));
  word(static_cast<quint32>(image.height()));
  for (int y = 0; y < image.height(); ++y)
    bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)),
                 qsizetype{image.width()} * 4);
  return bytes;
}

bool PictureStore::DrawnAtBuildTime(PictureId id, qreal dpr, QSize logicalSize) {
  return !Prerendered(Key(id, dpr, logicalSize), DeviceSize(LogicalSize(id, logicalSize), dpr))
              .isNull();
}

QImage PictureStore::Drawn(PictureId id, qreal dpr, QSize logicalSize) {
  if (id == PictureId::None) return {};
  Source source(id);
  return Draw(source, dpr, logicalSize);
}

QImage PictureStore::Draw(Source& source, qreal dpr, QSize logicalSize) {
  const PictureId id = source.id;
  const PictureSize natural = NaturalSize(id);
  const QSize naturalSize(natural.Width, natural.Height);
  const QSize deviceSize = DeviceSize(LogicalSize(id, logicalSize), dpr);
  QImage image;
  // Compared in device pixels: 16 x 16 at ratio 2 is 32 x 32 and takes one of the other branches.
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
    // From 32 x 32 to 64 x 64 each pixel becomes a 2 x 2 block; FastTransformation takes the
    // nearest pixel and mixes no colours.
    if (deviceSize != naturalSize)
      image = image.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  } else {
    // Also reached by a pixel picture asked for below its natural size; partly transparent edges
    // stay as drawn.
    image = Render(source.Renderer(), deviceSize);
  }
  return image;
}

QPixmap PictureStore::Pixmap(Source& source, qreal dpr, QSize logicalSize) {
  const PictureId id = source.id;
  if (id == PictureId::None) return {};
  const QString key = Key(id, dpr, logicalSize);
  if (auto it = cache_.constFind(key); it != cache_.constEnd()) return *it;

  // The pictures the program starts with were drawn at build time; the rest
  // are drawn from their SVG source here.
  QImage image = Prerendered(key, DeviceSize(LogicalSize(id, logicalSize), dpr));
  if (image.isNull()) image = Draw(source, dpr, logicalSize);
  QPixmap pixmap = QPixmap::fromImage(image);
  // Set before the insert so that the cached copy carries it: 64 pixels at ratio 2 show as 32
  // logical ones.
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
