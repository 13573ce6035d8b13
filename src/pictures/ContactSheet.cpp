// Writes every picture, enlarged and named, into one PNG:
//   zelmo_contact_sheet <out.png>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <vector>

#include "PictureStore.hpp"

namespace {

constexpr int kIconScale = 4;
constexpr int kSketchScale = 3;
constexpr int kGap = 16;
// Height of the caption strip under each picture. The text box starts 2 pixels below the picture
// and is kLabel - 4 high, so it stays inside.
constexpr int kLabel = 22;

// Width alone decides: a picture that is not 32 wide is laid out as a sketch.
bool IsSketch(zelmo::PictureId id) { return zelmo::NaturalSize(id).Width != 32; }

void Checker(QPainter& p, QRect r) {
  p.fillRect(r, QColor(0xF4, 0xF4, 0xF4));
  constexpr int kCell = 8;
  // Odd rows start one cell further right, which makes the checker pattern; cells are cut at the
  // edge of r.
  for (int y = r.top(); y < r.bottom(); y += kCell)
    for (int x = r.left() + ((y - r.top()) / kCell % 2) * kCell; x < r.right(); x += 2 * kCell)
      p.fillRect(QRect(x, y, kCell, kCell).intersected(r), QColor(0xE0, 0xE0, 0xE0));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // Checked after Qt has taken its own options out of argv, so those do not count.
  if (argc != 2) {
    QTextStream(stderr) << "usage: zelmo_contact_sheet <out.png>\n";
    return 2;
  }

  // Icons in rows of eight, then sketches in rows of four.
  struct Cell {
    zelmo::PictureId Id;
    QRect Box;
  };
  std::vector<Cell> cells;
  constexpr int kIconsPerRow = 8;
  constexpr int kSketchesPerRow = 4;
  const int iconCell = 32 * kIconScale;
  // Sketch cells are spaced for 100 by 89; a much larger picture would run into its neighbour.
  const int sketchW = 100 * kSketchScale;
  const int sketchH = 89 * kSketchScale;
  int icons = 0;
  int sketches = 0;
  for (const auto id : zelmo::AllPictures()) {
    if (IsSketch(id)) {
      const int row = sketches / kSketchesPerRow;
      const int col = sketches % kSketchesPerRow;
      ++sketches;
      const auto n = zelmo::NaturalSize(id);
      cells.push_back({id, QRect(col * (sketchW + kGap), row * (sketchH + kLabel + kGap),
                                 n.Width * kSketchScale, n.Height * kSketchScale)});
    } else {
      const int row = icons / kIconsPerRow;
      const int col = icons % kIconsPerRow;
      ++icons;
      cells.push_back({id, QRect(col * (iconCell + kGap), row * (iconCell + kLabel + kGap),
                                 iconCell, iconCell)});
    }
  }
  // Rounded up: 10 icons take 2 rows of 166 pixels, so sketches start at 2 * 166 + 16 = 348. The
  // icon count is known only after the loop, hence the later shift.
  const int iconRows = (icons + kIconsPerRow - 1) / kIconsPerRow;
  const int sketchTop = iconRows * (iconCell + kLabel + kGap) + kGap;
  for (auto& c : cells)
    if (IsSketch(c.Id)) c.Box.translate(0, sketchTop);

  int width = 0;
  int height = 0;
  for (const auto& c : cells) {
    // QRect's right() and bottom() name the last pixel inside, so the extent is one more.
    width = std::max(width, c.Box.right() + 1);
    height = std::max(height, c.Box.bottom() + 1 + kLabel);
  }
  QImage sheet(width + 2 * kGap, height + 2 * kGap, QImage::Format_ARGB32);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  p.translate(kGap, kGap);
  QFont font = p.font();
  font.setPixelSize(13);
  p.setFont(font);
  auto& store = zelmo::ui::PictureStore::Instance();
  for (const auto& c : cells) {
    Checker(p, c.Box);
    p.drawPixmap(c.Box.topLeft(), store.Pixmap(c.Id, 1.0, c.Box.size()));
    const auto name = zelmo::PictureName(c.Id);
    p.setPen(Qt::black);
    p.drawText(QRect(c.Box.left(), c.Box.bottom() + 3, c.Box.width(), kLabel - 4),
               Qt::AlignHCenter | Qt::AlignTop,
               QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }
  p.end();
  // Qt picks the format from the file name's suffix; an unknown one fails here and exits with 1.
  if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
    QTextStream(stderr) << "cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
