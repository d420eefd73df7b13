/*
 * Drives the plot colour dialog together with an analyser window and checks what reaches its
 * rectangular graph. A control in the dialog writes into a shared set of values, and the graph
 * takes those values over only when a calculation runs, so many tests look at the stored value and
 * at the graph separately. Colour and file pickers are replaced by recorders, whose answers must
 * be queued before the click that asks for them. The dialog outlives the analyser and carries its
 * state from one test to the next, which is why the teardown puts it back to its defaults.
 */
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

#include "library/shared_state.h"
#include "platform/color_dialog.h"
#include "platform/open_file_dialog.h"
#include "platform/rect_graph.h"
#include "sparam/analyser_views.h"
#include "sparam/frm_plot_color_scheme.h"
#include "sparam/frm_sparam.h"
#include "support/analyser_controls.h"
#include "support/frame_harness.h"
#include "support/list_bar_keys.h"

namespace sp = rafton::sparam;
using namespace analyser_controls;
using rafton::RgbColor;
using rafton::platform::RectGraph;

namespace {

// Clicks near the top left corner instead of the centre. The event goes straight to the widget, so
// this also serves tests that never show the dialog, such as cancelChangesNothing.
void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3)); }

}  // namespace

// Every test gets a new frame, analyser and pair of recorders from init, while the dialog and its
// values are shared by the whole run. A test that changes a value cleanup does not restore can
// therefore upset a later one.
class PlotColorDialogTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmSparam* form = nullptr;
  std::unique_ptr<rafton::platform::OpenFileRecorder> files;
  std::unique_ptr<rafton::platform::ColorDialogRecorder> colours;
  // Lives as long as the test object, so a picture path kept in the dialog's values stays valid
  // between the steps of a test.
  QTemporaryDir temp;

  // Dereferences the existing dialog, so it may be called only once an analyser has been opened,
  // which init sees to.
  frmPlotColorScheme& dialog() { return *frmPlotColorScheme::Existing(); }
  RectGraph* graph() const { return peRectPlot(form); }
  // Gives a reference to the live values, not a snapshot. A test that compares before and after
  // must copy what it needs first.
  sp::PlotColorDialogValues& values() { return sp::PlotColorDialog(); }
  // Leaves an analyser ready to calculate but not yet calculated: one data file, a sweep from 1000
  // to 6000 in steps of 500 and one ticked parameter on the rectangular plot. The recorders must
  // exist already, because loading the file takes its name from a queued answer. Besides init,
  // hidingAndTheAnalysersLifetime calls it to open a second analyser.
  void openAnalyser() {
    form = Open<frmSparam>(kAnalyserKey, "frmSparam");
    QVERIFY(form);
    files->QueueAnswer(rafton::AppPath + "/Database/example_lna_fet.s2p");
    form->DispatchToolCommand("id_OpenDataFile1");
    txtStart(form)->setText("1000");
    txtStop(form)->setText("6000");
    txtStep(form)->setText("500");
    optDisplay(form, kRectDisplay)->setChecked(true);
    form->Trees().SetCheckValue(sp::kRectangularTree, "2key Gt", sp::kChecked);
    ui->Clear();
  }
  // Writes a small one-colour bitmap into the temporary directory and returns its full path, which
  // tests later compare with the path the dialog stored.
  QString bitmap(const char* name, QColor fill) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(fill);
    const QString path = temp.path() + "/" + name;
    image.save(path, "BMP");
    return path;
  }

 private slots:
  void init() {
    Start(QSize(1280, 860));
    files = std::make_unique<rafton::platform::OpenFileRecorder>();
    colours = std::make_unique<rafton::platform::ColorDialogRecorder>();
    openAnalyser();
  }
  // Reset alone is not enough here: it keeps the picture's path and style, as
  // resetRestoresDefaultsWithoutReplotting shows, so these two are cleared by hand. The recorders
  // go last, so that they are still in place while the frame shuts down.
  void cleanup() {
    if (frmPlotColorScheme* d = frmPlotColorScheme::Existing()) {
      d->cmdPlotAreaDefault_Click();
      values().Area.PlotAreaImagePath.clear();
      values().Area.PictureStyle = sp::kPictureNone;
    }
    form = nullptr;
    Stop();
    colours.reset();
    files.reset();
  }

  // The first analyser builds the dialog hidden, with only its plot-area
  // page; the analyser's button shows it.
  void builtHiddenAndShownByTheAnalyser() {
    frmPlotColorScheme* d = frmPlotColorScheme::Existing();
    QVERIFY(d);
    QVERIFY(d->isHidden());
    QCOMPARE(d->windowTitle(), QString("Plot Color Setup"));
    // Only the run's first analyser has this short caption; later ones show the longer text
    // checked in hidingAndTheAnalysersLifetime. QtTest runs slots in the order they are declared,
    // so this test has to stay first.
    QCOMPARE(cmdPlotColorScheme(form)->text(), QString("Set up plot area"));
    cmdPlotColorScheme(form)->click();
    QVERIFY(d->isVisible());
    QVERIFY(d->parentWidget() == nullptr);
    QVERIFY(d->tabColorScheme->isHidden());
    QVERIFY(d->cmdDataSheetFormat->isHidden() && d->txtYaxisLabel->isHidden() && d->cmdPlotImage->isHidden());
    // Of the seven page containers only number 4, the plot-area page, may be visible.
    for (int i = 0; i < 7; ++i) QCOMPARE(d->picContainer[static_cast<std::size_t>(i)]->isVisible(), i == 4);
    QVERIFY(d->optPlotBackground[0]->isChecked());
    QVERIFY(d->optPicStretch[0]->isChecked());
    // The swatch keeps its colour as a number in a dynamic property. Both sides are converted to
    // qlonglong because QCOMPARE wants operands of one type.
    QCOMPARE(d->picPlotBackground->property("ColourNumber").toLongLong(), qlonglong(RgbColor(255, 255, 255)));
    QCOMPARE(d->picGradientStart->property("ColourNumber").toLongLong(), qlonglong(RgbColor(100, 255, 100)));
    const QString dir = ScreenshotDir();
    d->grab().save((dir.isEmpty() ? QString("/tmp") : dir) + "/plot_color_setup.png");
  }

  // Every control changes the scheme; the graph shows it only at the next
  // Calculate, which F4 in the dialog runs.
  void eachControlReachesTheNextCalculate() {
    frmPlotColorScheme& d = dialog();
    const QString picture = bitmap("back.bmp", QColor(10, 200, 30));
    struct Case {
      const char* name;
      std::function<void()> act;
      std::function<bool()> shown;
    };
    // The cases run in order and build on each other. Picking the gradient's start switches the
    // background from solid to gradient, so the case for its end need only check the colour. Each
    // case must ask for something the graph does not show yet, or the check before F4 fails.
    const std::vector<Case> cases = {
        {"solid colour",
         [&] {
           colours->QueueAnswer(QColor(250, 240, 200));
           Click(d.picPlotBackground);
         },
         [&] { return graph()->BackgroundKind() == RectGraph::Background::Solid &&
                      graph()->PlotAreaColor() == QColor(250, 240, 200); }},
        {"gradient start",
         [&] {
           colours->QueueAnswer(QColor(0, 0, 120));
           Click(d.picGradientStart);
         },
         [&] { return graph()->BackgroundKind() == RectGraph::Background::Gradient &&
                      graph()->GradientStart() == QColor(0, 0, 120); }},
        {"gradient end",
         [&] {
           colours->QueueAnswer(QColor(120, 0, 0));
           Click(d.picGradientStop);
         },
         [&] { return graph()->GradientEnd() == QColor(120, 0, 0); }},
        {"left to right",
         [&] { Click(d.imgGradientLeftToRight); },
         [&] { return graph()->BackgroundKind() == RectGraph::Background::Gradient &&
                      graph()->GradientDirectionOf() == RectGraph::GradientDirection::LeftToRight; }},
        {"grid colour",
         [&] {
           colours->QueueAnswer(QColor(90, 90, 90));
           Click(d.picPlotGrid);
         },
         [&] { return graph()->GridColor() == QColor(90, 90, 90); }},
        {"border area",
         [&] {
           colours->QueueAnswer(QColor(230, 230, 230));
           Click(d.picChartArea);
         },
         [&] { return graph()->BorderColor() == QColor(230, 230, 230); }},
        {"picture",
         [&] {
           files->QueueAnswer(picture.toStdString());
           Click(d.imgPlotBackground);
         },
         [&] { return graph()->BackgroundKind() == RectGraph::Background::Picture &&
                      graph()->PictureFile() == picture; }},
        {"tile",
         [&] { d.optPicStretch[2]->click(); },
         [&] { return graph()->PictureStyleOf() == RectGraph::PictureStyle::Tile; }},
        {"solid option",
         [&] { d.optPlotBackground[0]->click(); },
         [&] { return graph()->BackgroundKind() == RectGraph::Background::Solid; }},
    };
    // Plots once with the defaults, so that the first case has a drawn state to differ from.
    form->Calculate();
    cmdPlotColorScheme(form)->click();
    for (const Case& c : cases) {
      c.act();
      QVERIFY2(!c.shown(), c.name);  // nothing re-plots by itself
      QTest::keyClick(&d, Qt::Key_F4);
      QVERIFY2(c.shown(), c.name);
    }
    QVERIFY(!d.imgPlotBackground->pixmap().isNull());
    // The pickers' titles; the file dialog offers bitmaps from Database.
    QCOMPARE(QString::fromStdString(colours->requests()[0].title), QString("Plot Colors"));
    // Requests are numbered in the order of the colour cases: solid 0, gradient start 1, gradient
    // end 2, grid 3, border area 4. Adding or moving a colour case shifts this index.
    QCOMPARE(QString::fromStdString(colours->requests()[4].title), QString("Chart Area Color"));
    // The last file request is the picture's, since the tile and solid cases after it open no file
    // dialog.
    const rafton::platform::OpenFileRequest& asked = files->requests().back();
    QCOMPARE(QString::fromStdString(asked.title), QString("Choose Background Image for Plot Area"));
    QCOMPARE(QString::fromStdString(asked.filter), QString("Image Files (Windows Bitmap *.bmp)|*.bmp"));
    QCOMPARE(asked.initialDir, rafton::AppPath + "/Database");
    // The frames mark the chosen direction; top to bottom takes it back.
    QCOMPARE(values().LeftToRightFrame.mark, sp::FrameMark::Yellow);
    Click(d.imgGradientTopToBottom);
    QCOMPARE(values().Area.GradientDirection, sp::kGradientTopToBottom);
    QCOMPARE(values().TopToBottomFrame.mark, sp::FrameMark::Yellow);
    QCOMPARE(values().LeftToRightFrame.mark, sp::FrameMark::Grey);
    // The button has to bring the new direction to the graph just as F4 did for the cases above.
    d.cmdRePlot->click();
    QCOMPARE(graph()->GradientDirectionOf(), RectGraph::GradientDirection::TopToBottom);
  }

  // A cancelled colour or file dialog, or a file that is no picture, leaves
  // every value, the background kind included, as it was.
  void cancelChangesNothing() {
    frmPlotColorScheme& d = dialog();
    const QString good = bitmap("good.bmp", Qt::blue);
    files->QueueAnswer(good.toStdString());
    d.LoadBackgroundImage();
    // Goes back to a solid background after the picture was loaded. A cancelled gradient or
    // picture choice that still switched the kind would then show up below.
    d.optPlotBackground[0]->click();
    // A copy, because values() would follow any later change and the comparison would prove
    // nothing.
    const sp::PlotAreaScheme before = values().Area;
    const std::size_t asked = files->requests().size();
    for (QLabel* swatch : {d.picPlotBackground, d.picGradientStart, d.picGradientStop, d.picPlotGrid,
                           d.picChartArea, d.picParam[0]}) {
      // An empty answer stands for Cancel. One is queued for each click.
      colours->QueueAnswer(std::nullopt);
      Click(swatch);
    }
    // Six swatches, six requests: the clicks did open the picker, so unchanged values are due to
    // the cancelling and not to a click that missed.
    QCOMPARE(colours->requests().size(), std::size_t{6});
    // Has the extension the filter asks for but holds plain text, so choosing it succeeds and only
    // reading it as a picture fails.
    const QString notPicture = temp.path() + "/notes.bmp";
    QFile f(notPicture);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    files->QueueAnswer(std::nullopt);
    Click(d.imgPlotBackground);
    files->QueueAnswer(notPicture.toStdString());
    Click(d.imgPlotBackground);
    // Counted from the earlier total, because opening the data file and the good picture also went
    // through this recorder.
    QCOMPARE(files->requests().size(), asked + 2);
    const sp::PlotAreaScheme& after = values().Area;
    QCOMPARE(after.BackgroundKind, int(sp::kSolidBackground));
    QCOMPARE(after.SolidColor, before.SolidColor);
    QCOMPARE(after.GradientStartColor, before.GradientStartColor);
    QCOMPARE(after.GridColor, before.GridColor);
    QCOMPARE(after.ChartAreaColor, before.ChartAreaColor);
    QCOMPARE(after.PlotAreaImagePath, good.toStdString());
    QCOMPARE(values().PicturePreview, good.toStdString());
    QCOMPARE(values().Dormant.ParamColors, sp::kDefaultParamColors);
  }

  // Reset restores the plot-area defaults and keeps the picture and its
  // style; the graph changes only at the next Calculate.
  void resetRestoresDefaultsWithoutReplotting() {
    frmPlotColorScheme& d = dialog();
    const QString picture = bitmap("keep.bmp", Qt::red);
    files->QueueAnswer(picture.toStdString());
    Click(d.imgPlotBackground);
    d.optPicStretch[1]->click();
    colours->QueueAnswer(QColor(1, 2, 3));
    Click(d.picPlotGrid);
    // Comes after the picture on purpose: it turns the background kind to gradient, which is what
    // the graph must still show after the reset.
    Click(d.imgGradientLeftToRight);
    d.cmdDataSheetFormat_Click();
    QCOMPARE(form->PlotColors().Flag_DataSheetFormat, std::int16_t(-1));
    QCOMPARE(values().Dormant.RectLineWeightCode, std::int16_t(6));
    form->Calculate();
    // This is the 1, 2, 3 picked above, now drawn. The reset sets the stored grid colour to black,
    // yet the graph must keep this one until it calculates again.
    const QColor gridBefore = graph()->GridColor();
    d.cmdPlotAreaDefault->click();
    QCOMPARE(graph()->GridColor(), gridBefore);
    QCOMPARE(graph()->BackgroundKind(), RectGraph::Background::Gradient);
    const sp::PlotAreaScheme& a = values().Area;
    QCOMPARE(a.BackgroundKind, int(sp::kSolidBackground));
    QCOMPARE(a.SolidColor, RgbColor(255, 255, 255));
    QCOMPARE(a.GridColor, RgbColor(0, 0, 0));
    QCOMPARE(a.ChartAreaColor, RgbColor(255, 255, 255));
    QCOMPARE(a.GradientDirection, sp::kGradientTopToBottom);
    QCOMPARE(a.GradientStartColor, RgbColor(100, 255, 100));
    QCOMPARE(a.GradientStopColor, RgbColor(255, 255, 100));
    QCOMPARE(a.PlotAreaImagePath, picture.toStdString());
    QCOMPARE(a.PictureStyle, int(sp::kPictureStretch));
    // The preview is stored apart from the picture's path: the reset empties the first and keeps
    // the second.
    QVERIFY(values().PicturePreview.empty());
    QVERIFY(d.imgPlotBackground->pixmap().isNull());
    QCOMPARE(values().YAxisLabel, std::string("(dB)"));
    QCOMPARE(form->PlotColors().Flag_DataSheetFormat, std::int16_t(0));
    QCOMPARE(values().Dormant.RectLineWeightCode, std::int16_t(0));
    QVERIFY(d.optPlotBackground[0]->isChecked());
    QCOMPARE(d.picPlotGrid->property("ColourNumber").toLongLong(), qlonglong(0));
    form->Calculate();
    QCOMPARE(graph()->GridColor(), QColor(Qt::black));
    QCOMPARE(graph()->BackgroundKind(), RectGraph::Background::Solid);
  }

  // Esc and the close button hide the dialog; it hides with its analyser,
  // Re-Plot then opens no analyser, and a later analyser finds it again.
  void hidingAndTheAnalysersLifetime() {
    frmPlotColorScheme& d = dialog();
    cmdPlotColorScheme(form)->click();
    // Sent to a button inside the dialog, so the key must also work when a child has the focus.
    QTest::keyClick(d.cmdRePlot, Qt::Key_Escape);
    QVERIFY(d.isHidden());
    cmdPlotColorScheme(form)->click();
    d.cmdClosePlotColor->click();
    QVERIFY(d.isHidden());
    cmdPlotColorScheme(form)->click();
    QVERIFY(d.isVisible());
    // Closes the analyser, so form must not be used again until openAnalyser sets it anew.
    form->ReturnToMainMenu();
    Flush();
    QVERIFY(d.isHidden());
    QVERIFY(!d.Analyser());
    // With no analyser attached, both ways of plotting again must do nothing, and in particular
    // must not bring up a new window.
    d.cmdRePlot_Click();
    QTest::keyClick(&d, Qt::Key_F4);
    Flush();
    QVERIFY(!frame->FindForm("frmSparam"));
    openAnalyser();
    // Comparing addresses proves that the second analyser was given the same dialog object and not
    // a rebuilt one.
    QCOMPARE(frmPlotColorScheme::Existing(), &d);
    QCOMPARE(d.Analyser(), form);
    // The short caption came with the dialog's one load, at the first start.
    QCOMPARE(cmdPlotColorScheme(form)->text(), QString("Choose Plot C&olor Scheme"));
  }

  // The hidden pages: the tab strip's change of page and colour mode, the
  // line-weight codes, the swatches and resets of the dormant colours.
  void dormantPages() {
    frmPlotColorScheme& d = dialog();
    QCOMPARE(values().Dormant.ColorMode, std::string("Parameter"));
    QVERIFY(!d.tabColorScheme->tabIcon(2).isNull());
    // Tab and container numbers differ: tab 4 shows container 2, and tab 0 shows container 4. The
    // icon moves along with the selected tab.
    d.tabColorScheme_Click(4);
    QCOMPARE(values().Dormant.ColorMode, std::string("File Mask"));
    QVERIFY(d.tabColorScheme->tabIcon(2).isNull() && !d.tabColorScheme->tabIcon(4).isNull());
    for (int i = 0; i < 7; ++i) QCOMPARE(!d.picContainer[static_cast<std::size_t>(i)]->isHidden(), i == 2);
    d.tabColorScheme_Click(6);  // line styles: the mode stays
    QCOMPARE(values().Dormant.ColorMode, std::string("File Mask"));
    QVERIFY(!d.picContainer[6]->isHidden());
    d.tabColorScheme_Click(0);
    QVERIFY(!d.picContainer[4]->isHidden());
    d.SetColorMode(1);
    QCOMPARE(values().Dormant.ColorMode, std::string("Directory"));
    // SetColorMode does not count as the tabs do. Tab 4 chose the file masks above, but 4 here
    // matches no mode and leaves the directory mode in place.
    d.SetColorMode(4);
    QCOMPARE(values().Dormant.ColorMode, std::string("Directory"));
    d.SetColorMode(0);

    d.RectLineWeight[5]->click();
    QCOMPARE(values().Dormant.RectLineWeightCode, std::int16_t(11));
    d.SpecLineWeight[0]->click();
    QCOMPARE(values().Dormant.SpecLineWeightCode, std::int16_t(9));
    // Plants a value that differs from the button's own code, 11, so that a second store by the
    // same button would be noticed.
    values().Dormant.RectLineWeightCode = 77;
    d.RectLineWeight[5]->click();  // already selected: stores nothing
    QCOMPARE(values().Dormant.RectLineWeightCode, std::int16_t(77));
    d.cmdDefaultLineStyle->click();
    QVERIFY(d.RectLineWeight[0]->isChecked() && d.SpecLineWeight[1]->isChecked());
    QCOMPARE(values().Dormant.RectLineWeightCode, std::int16_t(0));

    colours->QueueAnswer(QColor(7, 8, 9));
    Click(d.picParam[3]);
    QCOMPARE(values().Dormant.ParamColors[3], RgbColor(7, 8, 9));
    // Picking a dormant colour must leave the background kind alone, unlike the gradient swatches
    // on the plot-area page.
    QCOMPARE(values().Area.BackgroundKind, int(sp::kSolidBackground));
    d.cmdParamDefault->click();
    QCOMPARE(values().Dormant.ParamColors, sp::kDefaultParamColors);
    // The typed letter is added to the default mask, n20, and the stored mask follows without
    // Enter or a change of focus.
    QTest::keyClicks(d.txtFileMask[0], "x");
    QCOMPARE(values().Dormant.FileMasks[0], std::string("n20x"));
    d.cmdResetFileMaskColors->click();
    QCOMPARE(d.txtFileMask[0]->text(), QString("n20"));
  }
};

QTEST_MAIN(PlotColorDialogTest)
#include "tst_plot_color_dialog.moc"
