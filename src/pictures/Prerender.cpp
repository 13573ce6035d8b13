// Draws the pictures the start-up window and the main menu show, at the sizes
// and pixel ratios they ask for, into one file the program compiles in: it
// then reads them as it starts rather than parse and draw their SVG sources
// (any other picture or size is drawn as before).
//   zelmo_prerender <file>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include "PictureStore.hpp"

namespace {

using zelmo::PictureId;
using zelmo::ui::PictureStore;

struct Drawing {
  PictureId id;
  QSize size;  // invalid: the natural size
};

// The window icon as Icon asks for it, the start-up window's logo (each frame)
// and notepad at the sizes of their places, the main menu's button face and
// its pointer; each for 1x and 2x screens. A size not listed is drawn when
// asked for, as before.
const Drawing kDrawings[] = {
    {PictureId::ProgramIcon, {16, 16}}, {PictureId::ProgramIcon, {32, 32}},
    {PictureId::LogoFrame1, {33, 33}},  {PictureId::LogoFrame2, {33, 33}},
    {PictureId::LogoFrame3, {33, 33}},  {PictureId::Notepad, {24, 24}},
    {PictureId::ExerciseBook, QSize()}, {PictureId::PointingHand, QSize()},
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "usage: zelmo_prerender <file>\n";
    return 2;
  }
  QByteArray all;
  for (const Drawing& d : kDrawings)
    for (qreal dpr : {1.0, 2.0})
      all += PictureStore::Serialized(PictureStore::Key(d.id, dpr, d.size),
                                      PictureStore::Drawn(d.id, dpr, d.size));
  QSaveFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly) || file.write(all) != all.size() || !file.commit()) {
    QTextStream(stderr) << "zelmo_prerender: cannot write " << file.fileName() << "\n";
    return 1;
  }
  return 0;
}
