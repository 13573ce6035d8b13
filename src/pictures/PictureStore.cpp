#include "PictureStore.hpp"

#include <QPainter>
#include <QSvgRenderer>

namespace zelmo::ui {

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
  if (!logicalSize.isValid()) {
    const PictureSize natural = NaturalSize(id);
    logicalSize = QSize(natural.Width, natural.Height);
  }
  const QString key = QStringLiteral("%1/%2x%3@%4")
                          .arg(static_cast<int>(id))
                          .arg(logicalSize.width())
                          .arg(logicalSize.height())
                          .arg(dpr);
  if (auto it = cache_.constFind(key); it != cache_.constEnd()) return *it;

  QSvgRenderer renderer(ResourcePath(id));
  QPixmap pixmap(logicalSize * dpr);
  pixmap.fill(Qt::transparent);
  if (renderer.isValid()) {
    QPainter painter(&pixmap);
    renderer.render(&painter);
  }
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
