// Draws the pictures the start-up window and the main menu show, at the sizes
// and pixel ratios they ask for, into one file the program compiles in: it
// then reads them as it starts rather than parse and draw their SVG sources
// (any other picture or size is drawn as before).
//   zelmo_prerender <file>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>
#include <vector>

#include "PictureStore.hpp"

namespace {

using zelmo::PictureId;
using zelmo::ui::PictureStore;

// The start-up window's logo and notepad, the main menu's button faces
// (Face: 1x and 2x) and its pointer, at their natural size.
constexpr PictureId kPictures[] = {PictureId::LogoFrame1,   PictureId::LogoFrame2,
                                   PictureId::LogoFrame3,   PictureId::Notepad,
                                   PictureId::ExerciseBook, PictureId::PointingHand};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "usage: zelmo_prerender <file>\n";
    return 2;
  }
  struct Drawing {
    PictureId id;
    qreal dpr;
    QSize size;  // invalid: the natural size
  };
  // The window icon as Icon asks for it, then the pictures above.
  std::vector<Drawing> drawings = {{PictureId::ProgramIcon, 1.0, {16, 16}},
                                   {PictureId::ProgramIcon, 1.0, {32, 32}},
                                   {PictureId::ProgramIcon, 2.0, {32, 32}}};
  for (PictureId id : kPictures)
    for (qreal dpr : {1.0, 2.0}) drawings.push_back({id, dpr, {}});

  QByteArray all;
  for (const Drawing& d : drawings)
    all += PictureStore::Serialized(PictureStore::Key(d.id, d.dpr, d.size),
                                    PictureStore::Drawn(d.id, d.dpr, d.size));
  QSaveFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly) || file.write(all) != all.size() || !file.commit()) {
    QTextStream(stderr) << "zelmo_prerender: cannot write " << file.fileName() << "\n";
    return 1;
  }
  return 0;
}
