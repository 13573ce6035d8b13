// The built-in pictures: every one renders at its size with a transparent
// ground, and the marks a learner reads (hat, figures, crossed ring) are there.
#include <QImage>
#include <QSet>
#include <QFile>
#include <QtTest>

#include "PictureStore.hpp"

using zelmo::PictureId;
using zelmo::ui::PictureStore;

Q_DECLARE_METATYPE(zelmo::PictureId)

namespace {

QImage Render(PictureId id, QSize size = {}) {
  return PictureStore::Instance()
      .Pixmap(id, 1.0, size)
      .toImage()
      .convertToFormat(QImage::Format_ARGB32);
}

constexpr QRgb kDarkRed = 0xFF800000;
constexpr QRgb kGreen = 0xFF008000;

}  // namespace

class PicturesTest : public QObject {
  Q_OBJECT

 private slots:
  // A picture the build left out is reported, and shows as a crossed box
  // rather than as nothing.
  void aMissingPictureSaysSo() {
    QTest::ignoreMessage(QtWarningMsg, "zelmo: picture resource :/pictures/none.svg is missing");
    const QImage image = PictureStore::Instance().Pixmap(static_cast<PictureId>(999)).toImage();
    QVERIFY(!image.isNull());
    QCOMPARE(qAlpha(image.pixel(0, 0)), 255);
    QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
    for (PictureId id : zelmo::AllPictures()) {
      QFile source(PictureStore::ResourcePath(id));
      QVERIFY2(source.exists(), qPrintable(source.fileName()));
    }
  }

  void rendersAtNaturalSizeOnTransparentGround_data() {
    QTest::addColumn<PictureId>("id");
    QTest::addColumn<bool>("opaqueGround");
    for (const PictureId id : zelmo::AllPictures()) {
      const auto name = zelmo::PictureName(id);
      // The exercise book is drawn on a black ground; all others are transparent.
      QTest::newRow(name.data()) << id << (id == PictureId::ExerciseBook);
    }
  }
  void rendersAtNaturalSizeOnTransparentGround() {
    QFETCH(PictureId, id);
    QFETCH(bool, opaqueGround);
    const auto natural = zelmo::NaturalSize(id);
    const QImage image = Render(id);
    QCOMPARE(image.size(), QSize(natural.Width, natural.Height));

    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
      QCOMPARE(qAlpha(image.pixel(corner)) == 255, opaqueGround);
    }
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    QVERIFY2(inked > image.width() * image.height() / 20, "picture is (nearly) empty");
  }

  void rendersForDevicePixelRatio() {
    const QPixmap pixmap = PictureStore::Instance().Pixmap(PictureId::Sketch0, 2.0);
    QCOMPARE(pixmap.size(), QSize(200, 178));
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(100, 89));
  }

  // The pictures the program starts with come drawn from the build (the
  // window icon, the start-up window's, the main menu's), the same to the
  // pixel as drawn from their source; other sizes are drawn as before.
  void startUpPicturesDrawnAtBuildTime_data() {
    QTest::addColumn<PictureId>("id");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<QSize>("size");
    QTest::newRow("icon 16") << PictureId::ProgramIcon << 1.0 << QSize(16, 16);
    QTest::newRow("icon 32") << PictureId::ProgramIcon << 1.0 << QSize(32, 32);
    QTest::newRow("icon 32 at 2x") << PictureId::ProgramIcon << 2.0 << QSize(32, 32);
    QTest::newRow("logo") << PictureId::LogoFrame1 << 1.0 << QSize(33, 33);
    QTest::newRow("logo, last frame, 2x") << PictureId::LogoFrame3 << 2.0 << QSize(33, 33);
    QTest::newRow("notepad") << PictureId::Notepad << 1.0 << QSize(24, 24);
    QTest::newRow("exercise book at 2x") << PictureId::ExerciseBook << 2.0 << QSize();
    QTest::newRow("pointing hand") << PictureId::PointingHand << 1.0 << QSize();
  }
  void startUpPicturesDrawnAtBuildTime() {
    QFETCH(PictureId, id);
    QFETCH(qreal, dpr);
    QFETCH(QSize, size);
    QVERIFY(PictureStore::DrawnAtBuildTime(id, dpr, size));
    const QImage shown = PictureStore::Instance()
                             .Pixmap(id, dpr, size)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = PictureStore::Drawn(id, dpr, size).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), drawn.size());
    QVERIFY(shown == drawn);
    QVERIFY(!PictureStore::DrawnAtBuildTime(id, dpr, QSize(50, 50)));
    QVERIFY(!PictureStore::DrawnAtBuildTime(PictureId::Sketch0, 1.0));
  }

  void hatOnlyOnThirdPerson_data() {
    QTest::addColumn<PictureId>("id");
    QTest::addColumn<bool>("hat");
    QTest::newRow("person11") << PictureId::Person1 << false;
    QTest::newRow("person12") << PictureId::Person2 << false;
    QTest::newRow("person14") << PictureId::Person3Hat << true;
    QTest::newRow("person15") << PictureId::Persons1 << false;
    QTest::newRow("person16") << PictureId::Persons2 << false;
    QTest::newRow("person18") << PictureId::Persons3Hat << true;
  }
  void hatOnlyOnThirdPerson() {
    QFETCH(PictureId, id);
    QFETCH(bool, hat);
    // A brim or crown: a dark-red run at least 8 pixels long in the top three
    // rows (the numerals 1 and 2 are dark red too, but narrow there).
    const QImage image = Render(id);
    bool hatRun = false;
    for (int y = 0; y < 3; ++y) {
      int run = 0;
      for (int x = 0; x < image.width(); ++x) {
        run = image.pixel(x, y) == kDarkRed ? run + 1 : 0;
        hatRun |= run >= 8;
      }
    }
    QCOMPARE(hatRun, hat);
  }

  void numberOfFigures_data() {
    QTest::addColumn<PictureId>("id");
    QTest::addColumn<int>("figures");
    QTest::newRow("person11") << PictureId::Person1 << 1;
    QTest::newRow("person12") << PictureId::Person2 << 1;
    QTest::newRow("person14") << PictureId::Person3Hat << 1;
    QTest::newRow("person15") << PictureId::Persons1 << 2;
    QTest::newRow("person16") << PictureId::Persons2 << 2;
    QTest::newRow("person18") << PictureId::Persons3Hat << 2;
  }
  void numberOfFigures() {
    QFETCH(PictureId, id);
    QFETCH(int, figures);
    // Count the green trunks crossing a row at mid-height.
    const QImage image = Render(id);
    const int y = 17;
    int trunks = 0;
    for (int x = 0; x < image.width(); ++x) {
      const bool green = image.pixel(x, y) == kGreen;
      const bool greenBefore = x > 0 && image.pixel(x - 1, y) == kGreen;
      if (green && !greenBefore) {
        ++trunks;
        QVERIFY2(x + 1 < image.width() && image.pixel(x + 1, y) == kGreen,
                 "trunk is not two pixels wide");
      }
    }
    QCOMPARE(trunks, figures);
  }

  void signCrossedOnlyForNo_data() {
    QTest::addColumn<PictureId>("id");
    QTest::addColumn<QRgb>("onDiagonals");
    QTest::newRow("sign21 yes") << PictureId::SignYes << QRgb(0xFFFFBFBF);
    QTest::newRow("sign22 no") << PictureId::SignNo << QRgb(0xFFFF0000);
  }
  void signCrossedOnlyForNo() {
    QFETCH(PictureId, id);
    QFETCH(QRgb, onDiagonals);
    const QImage image = Render(id);
    // Inside the ring, on both strokes of the cross, either side of the centre.
    for (const QPoint p : {QPoint(11, 10), QPoint(20, 19), QPoint(20, 10), QPoint(11, 19)})
      QCOMPARE(image.pixel(p), onDiagonals);
  }

  // Enlarged pixel pictures stay hard-edged: no colour but their own appears.
  void pixelPicturesStayCrispWhenEnlarged_data() {
    QTest::addColumn<PictureId>("id");
    QTest::addColumn<QList<QRgb>>("palette");
    const QList<QRgb> figure{0xFF000000, kDarkRed, kGreen};
    const QList<QRgb> sign{0xFFFF0000, 0xFFFFBFBF};
    QTest::newRow("person13") << PictureId::Person3 << figure;
    QTest::newRow("person18") << PictureId::Persons3Hat << figure;
    QTest::newRow("sign21") << PictureId::SignYes << sign;
    QTest::newRow("sign22") << PictureId::SignNo << sign;
  }
  void pixelPicturesStayCrispWhenEnlarged() {
    QFETCH(PictureId, id);
    QFETCH(QList<QRgb>, palette);
    const QSet<QRgb> allowed(palette.begin(), palette.end());
    const QImage natural = Render(id);
    for (const QSize size : {QSize(128, 128), QSize(48, 48)}) {
      const QImage image = Render(id, size);
      QCOMPARE(image.size(), size);
      for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
          const QRgb px = image.pixel(x, y);
          if (qAlpha(px) == 0) continue;
          QVERIFY2(allowed.contains(px), qPrintable(QString::number(px, 16)));
        }
      // At a whole multiple every block repeats its natural pixel.
      if (size.width() % 32 == 0) {
        const int k = size.width() / 32;
        for (int y = 0; y < 32; ++y)
          for (int x = 0; x < 32; ++x)
            QCOMPARE(image.pixel(x * k + k / 2, y * k + k / 2), natural.pixel(x, y));
      }
    }
  }
};

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
