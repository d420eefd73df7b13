/*
 * Checks the plot colours of the S-parameter window in two tests. The first renders gradient frame
 * pictures straight from a mark and a path, with no form involved. The second opens a form, checks
 * its starting colours, switches it to the black scheme and edits a few values, then opens another
 * form to see which edits were reset and which carried over. That order matters, because the
 * second window's checks rest on what the first one left behind.
 */
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QtTest>
#include <memory>
#include <string>

#include "library/shared_state.h"
#include "sparam/frm_sparam.h"
#include "sparam/plot_colours.h"
#include "sparam/ui_plot_colours.h"
#include "support/analyser_controls.h"
#include "support/frame_harness.h"

namespace sp = rafton::sparam;
using namespace analyser_controls;

class PlotColoursTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmSparam* open() {
    // May return null, so callers check the result with QVERIFY, which ends the test slot before
    // the pointer is used.
    frmSparam* form = Open<frmSparam>("Circuit-Vadadurode V-Ivavudizid", "frmSparam");
    // Runs the event loop briefly, so that work queued while opening is handled before a test
    // reads the form.
    if (form) QTest::qWait(1);
    return form;
  }

 private slots:
  // Qt Test calls init before and cleanup after every test slot, so each test has its own Start
  // and Stop.
  void init() { Start(QSize(1000, 720)); }
  void cleanup() { Stop(); }

  void framePicturesFallBackToTheirPlainColour() {
    const QSize size(68, 54);
    const std::string folder = rafton::AppPath;
    struct Case {
      sp::GradientFrame frame;
      QColor colour;
    } cases[] = {
        {{sp::FrameMark::Yellow, folder + "/yel.jpg"}, QColor(255, 255, 0)},
        {{sp::FrameMark::Grey, folder + "/gray.jpg"}, QColor(128, 128, 128)},
        {{sp::FrameMark::Yellow, folder + "/no-such-picture.jpg"}, QColor(255, 255, 0)},
        {{sp::FrameMark::Grey, ""}, QColor(128, 128, 128)},
    };
    for (const Case& c : cases) {
      const QImage image = sp::GradientFramePicture(c.frame, size).toImage();
      QCOMPARE(image.size(), size);
      // The middle of the 68 by 54 picture: 68 / 2 = 34 and 54 / 2 = 27.
      const QColor centre = image.pixelColor(34, 27);
      // A JPEG is near its colour, not always exactly on it.
      QVERIFY2(std::abs(centre.red() - c.colour.red()) <= 3 && std::abs(centre.green() - c.colour.green()) <= 3 &&
                   std::abs(centre.blue() - c.colour.blue()) <= 3,
               qPrintable(QString::fromStdString(c.frame.picturePath)));
    }
  }

  void eachWindowStartsTheSchemeAndTheDialogKeepsItsValues() {
    frmSparam* form = open();
    QVERIFY(form);
    QCOMPARE(form->PlotColors().DataSetColor[1], rafton::RgbColor(0, 0, 255));
    QCOMPARE(form->PlotColors().DataSetColor[6], rafton::RgbColor(41, 53, 129));
    QCOMPARE(Line1(form, 4)->palette().color(QPalette::Window), QColor(150, 200, 200));
    const sp::PlotColorDialogValues& dialog = form->PlotColors().Dialog();
    QCOMPARE(QString::fromStdString(dialog.TopToBottomFrame.picturePath),
             QString::fromStdString(rafton::AppPath + "/yel.jpg"));
    QCOMPARE(form->PlotColors().Dormant().ColorMode, std::string("Parameter"));

    form->SetBackgroundScheme(sp::kBlackScheme);
    QCOMPARE(form->PlotColors().GraphBackColor, 0L);
    QCOMPARE(peSmith(form)->palette().color(QPalette::Window), QColor(Qt::black));
    QCOMPARE(txtZNorm(form)->palette().color(QPalette::Text), QColor(Qt::white));
    // Of these three edits, the picture style must survive into the next window, while the grid
    // colour and the sheet flag must be back at 0 there.
    form->PlotColors().PlotArea().PictureStyle = sp::kPictureTile;
    form->PlotColors().PlotArea().GridColor = rafton::RgbColor(9, 9, 9);
    form->PlotColors().Flag_DataSheetFormat = -1;
    QTest::keyClick(form, Qt::Key_F8);
    Flush();

    // The next window starts white again over the same dialog values.
    form = open();
    QVERIFY(form);
    QCOMPARE(form->PlotColors().GraphBackColor, rafton::RgbColor(255, 255, 255));
    QCOMPARE(form->PlotColors().DataSetColor[4], rafton::RgbColor(36, 170, 60));
    QCOMPARE(form->PlotColors().Flag_DataSheetFormat, std::int16_t(0));
    QCOMPARE(form->PlotColors().PlotArea().GridColor, rafton::RgbColor(0, 0, 0));
    QCOMPARE(form->PlotColors().PlotArea().PictureStyle, int(sp::kPictureTile));
    // The style outlives its window, so it is put back here to keep tiling out of later plots in
    // this process.
    form->PlotColors().PlotArea().PictureStyle = sp::kPictureNone;
  }
};

QTEST_MAIN(PlotColoursTest)
#include "tst_plot_colours.moc"
