#include <QAbstractButton>
#include <QPushButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <map>
#include <vector>

#include "lines/ui_line_calc_form.h"
#include "platform/combo_list.h"
#include "support/frame_harness.h"

// The nine line windows as a user sees them: the captions of their controls,
// results that are never cut, and a small frame that scrolls instead of
// piling controls on top of one another.
namespace {

struct LineWindow {
  const char* key;
  const char* form;
  const char* shot;
};

const LineWindow kLineWindows[] = {
    {"Passive-Microstrip", "frmMicrostrip", "microstrip"},
    {"Passive-CPW", "frmCPW", "cpw"},
    {"Passive-Stripline", "frmStripline", "stripline"},
    {"Passive-Coax (Round)", "frmRndCoax", "round_coax"},
    {"Passive-Coax (Square)", "frmSqrCoax", "square_coax"},
    {"Passive-Slab Line", "frmSlabLine", "slab_line"},
    {"Passive-Trough Line", "frmTroughLine", "trough_line"},
    {"Passive-Parallel Line", "frmParallelWires", "parallel_wires"},
    {"Passive-Wire Over Groundplane", "frmWireOverGround", "wire_over_ground"},
};

// Captions by the name of the control they stand before.
using Captions = std::map<QString, QString>;

const QString kEps = QString::fromUtf8("\u03B5");

Captions Common() {
  return {{"lblFractLambda", "Elect Length ="}, {"lblElectLength", "Elect Length ="},
          {"lblWavelength", "1.0 Wavelength ="}, {"lblPropVel", "Vp ="},
          {"lblPropVelUnits", "fraction of c"},   {"cbofpDielectric", "Dielectric:"},
          {"txtFreq", "Frequency:"},             {"cbofpLengthUnits", "Length Units:"},
          {"txtEr", kEps + "r ="}};
}

Captions With(Captions base, const Captions& more) {
  for (const auto& [name, caption] : more) base[name] = caption;
  return base;
}

const Captions kAirLineAndDelay{{"lblAirLine", "Elect Length ="}, {"lblDelay", "Delay ="}};

Captions CaptionsOf(const QString& form) {
  const Captions planar = With(Common(), {{"lblZ0", "Z0 ="}, {"lblKeff", kEps + "eff ="}});
  const Captions coax = With(Common(), {{"txtZ0", "Z0 ="}, {"lblD1D2Ratio", "D1/D2 ="}});
  if (form == "frmMicrostrip") return With(With(planar, kAirLineAndDelay), {{"lblWHratio", "W/H ="}});
  if (form == "frmCPW") return With(With(planar, kAirLineAndDelay), {{"lblKe", "Shape factor ="}});
  if (form == "frmStripline") return With(planar, {{"lblWHratio", "W/H ="}});
  if (form == "frmRndCoax") return With(coax, kAirLineAndDelay);
  if (form == "frmParallelWires") return With(coax, {{"lblD1D2Ratio", "S/D ="}});
  if (form == "frmWireOverGround") return With(coax, {{"lblD1D2Ratio", "H/D ="}});
  return coax;
}

// What a user reads of a caption: rich text without its markup.
QString Plain(const QLabel* label) {
  QTextDocument doc;
  doc.setHtml(label->text());
  return label->textFormat() == Qt::PlainText ? label->text() : doc.toPlainText();
}

// The visible controls a user sees side by side: siblings that must not lie
// on one another.
bool IsControl(const QWidget* w) {
  if (qobject_cast<const QLabel*>(w)) return !static_cast<const QLabel*>(w)->text().isEmpty() ||
                                             w->property("readout").toBool();
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QGroupBox*>(w) || qobject_cast<const rafton::platform::ComboList*>(w);
}

}  // namespace

class LineWindowsLayoutTest : public QObject, public FrameHarness {
  Q_OBJECT

  LineCalcForm* open(const LineWindow& w) {
    auto* form = Open<LineCalcForm>(w.key, w.form);
    if (form) QTest::qWait(1);
    return form;
  }
  void close(LineCalcForm* form) {
    form->ReturnToMainMenu();
    Flush();
  }

  static QLabel* captionOf(QWidget* form, const QString& control) {
    return form->findChild<QLabel*>(control + "Caption");
  }

 private slots:
  void cleanup() { Stop(); }

  void everyControlTableCaptionStandsBeforeItsControl() {
    Start();
    for (const LineWindow& w : kLineWindows) {
      LineCalcForm* form = open(w);
      QVERIFY2(form, w.form);
      for (const auto& [control, caption] : CaptionsOf(w.form)) {
        // A unit caption is a label of its own, named after its value.
        const bool unit = control.startsWith("lbl") && control.endsWith("Units");
        QLabel* label = unit ? form->findChild<QLabel*>(control) : captionOf(form, control);
        QVERIFY2(label, qPrintable(QString(w.form) + " " + control));
        QCOMPARE(Plain(label), caption);
        if (!unit) QVERIFY(form->findChild<QWidget*>(control));
      }
      close(form);
    }
  }

  // The slab, trough and wire lines put their dimension boxes on the drawing,
  // at their marks and without captions, like the planar windows with marks.
  void dimensionBoxesStandOnTheDrawingWhereThePictureMarksThem() {
    Start();
    const std::map<QString, QStringList> onPicture{
        {"frmSlabLine", {"txtOuterDimen", "txtInnerDiam", "txtLength"}},
        {"frmTroughLine", {"txtOuterDimen", "txtInnerDiam", "txtLength"}},
        {"frmParallelWires", {"txtSpacing", "txtInnerDiam", "txtLength"}},
        {"frmWireOverGround", {"txtSpacing", "txtInnerDiam", "txtLength"}},
        {"frmCPW", {"txtWidth", "txtGap", "txtHeight", "txtThickness", "txtLength"}},
        {"frmStripline", {"txtWidth", "txtHeight", "txtThickness", "txtLength"}}};
    for (const LineWindow& w : kLineWindows) {
      const auto it = onPicture.find(w.form);
      if (it == onPicture.end()) continue;
      LineCalcForm* form = open(w);
      QWidget* picture = form->findChild<QWidget*>("picLine");
      QVERIFY(picture);
      for (const QString& name : it->second) {
        auto* box = form->findChild<QLineEdit*>(name);
        QVERIFY2(box && box->parentWidget() == picture, qPrintable(QString(w.form) + " " + name));
        QVERIFY(picture->rect().contains(box->geometry()));
        QVERIFY2(!captionOf(form, name), qPrintable(name));
      }
      QVERIFY(!form->findChild<QGroupBox*>("fraDimensions") ||
              !form->findChild<QGroupBox*>("fraDimensions")->title().contains("dimensions"));
      close(form);
    }
  }

  // Every result stays readable whole, at the extremes of what the checks let
  // through as well: the box holds the text, or its tool tip shows it.
  void noResultBoxCutsItsText() {
    Start();
    for (const LineWindow& w : kLineWindows) {
      LineCalcForm* form = open(w);
      form->txtFreq->setText("1E-290");
      form->txtLength->setText("1E+290");
      QTest::keyClick(form, Qt::Key_F4);
      Flush();
      const auto labels = form->findChildren<QLabel*>();
      int written = 0;
      for (QLabel* label : labels) {
        if (!label->property("readout").toBool() || label->text().isEmpty()) continue;
        ++written;
        const int room = label->contentsRect().width() - 2 * label->margin() - label->indent();
        const int need = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(need <= room || label->toolTip() == label->text(),
                 qPrintable(QString(w.form) + " " + label->objectName() + " " + label->text()));
      }
      QVERIFY2(written >= 4, w.form);
      close(form);
    }
  }

  // At high frequency the numbers are long but not absurd: they fit whole.
  void longResultsFitTheirBoxes() {
    Start();
    LineCalcForm* form = open(kLineWindows[0]);
    form->txtFreq->setText("1E-6");
    form->txtLength->setText("1E+11");
    QTest::keyClick(form, Qt::Key_F4);
    Flush();
    for (const char* name : {"lblWavelength", "lblAirLine"}) {
      auto* label = form->findChild<QLabel*>(name);
      QVERIFY2(label->text().size() >= 15, qPrintable(QString(name) + " " + label->text()));
      QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
               qPrintable(QString(name) + " " + label->text()));
      QCOMPARE(label->toolTip(), label->text());
      // Grown boxes stay clear of their unit.
      const QString units = QString(name) + "Units";
      if (auto* unit = form->findChild<QLabel*>(units)) QVERIFY(!unit->geometry().intersects(label->geometry()));
    }
    if (const QString dir = ScreenshotDir(); !dir.isEmpty()) frame->grab().save(dir + "/microstrip_long_results.png");
  }

  void aSmallFrameScrollsAndNoControlsOverlap() {
    for (const QSize size : {QSize(), QSize(800, 560)}) {
      Start(size);
      for (const LineWindow& w : kLineWindows) {
        LineCalcForm* form = open(w);
        QVERIFY(form);
        QTest::keyClick(form, Qt::Key_F4);
        form->SetBannerVisible(true);
        Flush();
        std::vector<QWidget*> controls;
        for (QWidget* c : form->findChildren<QWidget*>())
          if (c->isVisible() && IsControl(c)) controls.push_back(c);
        for (std::size_t i = 0; i < controls.size(); ++i) {
          for (std::size_t j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            if (a->parentWidget() != b->parentWidget()) continue;
            QVERIFY2(!a->geometry().intersects(b->geometry()),
                     qPrintable(QString("%1 %2x%3: %4 over %5").arg(w.form).arg(size.width()).arg(size.height())
                                    .arg(a->objectName(), b->objectName())));
          }
        }
        // The banner lies over no control of the content.
        QWidget* banner = form->picWeb;
        auto* area = form->findChild<QScrollArea*>("scrCanvas");
        QVERIFY(area);
        const QRect viewport(area->viewport()->mapTo(form, QPoint(0, 0)), area->viewport()->size());
        QVERIFY2(!viewport.intersects(banner->geometry()), w.form);
        // Content that does not fit scrolls, in whichever direction it does
        // not fit; the small frame is narrower than every window's content.
        QWidget* canvas = area->widget();
        QCOMPARE(area->horizontalScrollBar()->isVisible(), canvas->minimumWidth() > area->viewport()->width());
        QCOMPARE(area->verticalScrollBar()->isVisible(), canvas->minimumHeight() > area->viewport()->height());
        if (size.isValid()) QVERIFY2(area->horizontalScrollBar()->maximum() > 0, w.form);
        // The return button stays in sight and clear of the title.
        QWidget* button = form->cmdReturnMainMenu;
        QVERIFY(button->geometry().right() < area->viewport()->width());
        const QString dir = ScreenshotDir();
        if (!dir.isEmpty())
          frame->grab().save(QString("%1/%2%3.png").arg(dir, w.shot, size.isValid() ? "_800x560" : ""));
        close(form);
      }
      Stop();
    }
  }
};

QTEST_MAIN(LineWindowsLayoutTest)
#include "tst_line_windows_layout.moc"
