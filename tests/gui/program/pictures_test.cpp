// Every picture the program draws is compiled in, readable and not blank.
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <algorithm>

#include "app/command_table.h"
#include "gui_test_support.h"
#include "program/pictures.h"
#include "sport/sport.h"

namespace zelta::guitest {

namespace {

// Builds the list from the count constants, so raising one of them puts the new pictures under
// test with no change here.
QStringList AllPictures() {
  QStringList all{ProgramIconPicture()};
  for (int n = 0; n < kToolbarPictureCount; ++n)
    all << ToolbarPicture(n);
  for (int language : {0, 1})
    for (int n = 0; n < kTreePictureCount; ++n)
      all << TreePicture(language, n);
  for (int sport = 0; sport < kSportCount; ++sport)
    all << SportPicture(sport);
  return all;
}

}  // namespace

class PicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void everyPictureIsValidAndDrawsSomething_data() {
    QTest::addColumn<QString>("path");
    // The path doubles as the row name, so a failure names its picture.
    for (const QString& path : AllPictures())
      QTest::newRow(qPrintable(path)) << path;
  }

  void everyPictureIsValidAndDrawsSomething() {
    QFETCH(QString, path);
    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    QVERIFY(!renderer.defaultSize().isEmpty());

    QImage image(renderer.defaultSize(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without the fill the alpha count below would mean
    // nothing.
    image.fill(Qt::transparent);
    {
      // The inner scope ends the painter before the pixels are read.
      QPainter painter(&image);
      renderer.render(&painter);
    }
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        drawn += qAlpha(image.pixel(x, y)) > 0;
    // More than a tenth of the pixels must show: at 24 by 24 that is 576 / 10 = 57, so 58 pass and
    // 57 fail.
    QVERIFY2(drawn > image.width() * image.height() / 10, "almost blank");

    const QIcon icon(path);
    QVERIFY(!icon.isNull());
    QVERIFY(!icon.pixmap(16, 16).isNull());
  }

  void oneToolbarPicturePerButton() {
    for (int language : {0, 1}) {
      const std::vector<int>& buttons = ToolbarButtons(language);
      // Entries with id 0 take no picture and are left out of the count.
      QCOMPARE(int(std::count_if(buttons.begin(), buttons.end(), [](int id) { return id != 0; })),
               kToolbarPictureCount);
    }
  }

  void noPictureForAnUnknownSport() {
    // Valid sports run from 0 to kSportCount - 1; these are the nearest values outside.
    QVERIFY(SportPicture(-1).isEmpty());
    QVERIFY(SportPicture(kSportCount).isEmpty());
  }

  // The selected node picture is told apart from the normal one.
  void selectedTreePicturesDiffer() {
    // Even numbers are normal pictures and the odd number after each is its selected form, so
    // kTreePictureCount has to stay even.
    for (int n = 0; n < kTreePictureCount; n += 2) {
      const QImage normal = QIcon(TreePicture(0, n)).pixmap(16, 16).toImage();
      const QImage selected = QIcon(TreePicture(0, n + 1)).pixmap(16, 16).toImage();
      QVERIFY2(normal != selected, qPrintable(QString::number(n)));
    }
  }
};

static Registered<PicturesTest> registered;

}  // namespace zelta::guitest

#include "pictures_test.moc"
