#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenu>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QtTest>
#include <QTabWidget>
#include <QToolBar>
#include <vector>

#include "platform/calc_window.h"
#include "platform/flex_grid.h"
#include "platform/program_fonts.h"
#include "shell/list_bar_content.h"
#include "sparam/analyser_tools.h"
#include "sparam/frm_sparam.h"
#include "support/frame_harness.h"

// Every window of the list bar in a small frame, as a user with a small screen
// meets it: what does not fit scrolls, nothing sticks out of what holds it,
// and neither the banner nor the return button lies over a control.
namespace {

struct Item {
  QString key;
  QString form;
};

std::vector<Item> ListBarItems() {
  std::vector<Item> items;
  for (const auto& group : rafton::shell::ListBarGroups())
    for (const auto& item : group.items) {
      // The tutorial item opens the tutorial's first page.
      const QString form = item.role == rafton::shell::ItemRole::Tutorial ? "frmGKTS1"
                                                                          : QString::fromStdString(item.formName);
      items.push_back({QString::fromStdString(item.key), form});
    }
  return items;
}

// A control a user reads or works: the controls of the window's design, not
// the parts inside a composite control (a grid's cells, a list's rows).
bool IsControl(const QWidget* w) {
  if (auto* label = qobject_cast<const QLabel*>(w)) return !label->text().isEmpty() || !label->pixmap().isNull();
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QGroupBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
         QByteArray(w->metaObject()->className()).startsWith("rafton::platform::");
}

// Whether the widget is one of the window's own controls, laid out on the
// content, on one of its frames or on one of its pictures, rather than a part
// inside a composite control (which has no name of its own).
bool InDesign(const QWidget* w, const QWidget* content) {
  if (w->objectName().isEmpty()) return false;
  for (const QWidget* up = w->parentWidget(); up && up != content; up = up->parentWidget())
    if (up->objectName().isEmpty() || qobject_cast<const QAbstractScrollArea*>(up) ||
        qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up))
      return false;
  return true;
}

// The first family of each font-family a style sheet sets, unquoted.
QStringList StyleSheetFamilies(const QString& sheet) {
  QStringList families;
  static const QRegularExpression rule("font-family\\s*:\\s*([^;,}]+)");
  for (auto it = rule.globalMatch(sheet); it.hasNext();) {
    QString family = it.next().captured(1).trimmed();
    if (family.startsWith('"') || family.startsWith('\'')) family = family.mid(1, family.size() - 2);
    families << family;
  }
  return families;
}

std::vector<QWidget*> VisibleControls(QWidget* content) {
  std::vector<QWidget*> controls;
  for (QWidget* w : content->findChildren<QWidget*>())
    if (w->isVisible() && IsControl(w) && InDesign(w, content)) controls.push_back(w);
  return controls;
}

QRect RectIn(const QWidget* w, const QWidget* ancestor) { return {w->mapTo(ancestor, QPoint(0, 0)), w->size()}; }

// Whether every parent up to the window shows the widget whole: on the
// scrolling content, the part in view does, as it stands without scrolling.
bool WholeInView(const QWidget* w, const QWidget* window) {
  const QRect r = RectIn(w, window);
  for (const QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
    if (!RectIn(up, window).contains(r)) return false;
  return window->rect().contains(r);
}

// The text a user reads on a control: mnemonics and markup left out.
QString ShownText(QString text, bool rich) {
  if (rich) text.remove(QRegularExpression("<[^>]*>"));
  return text.remove(QRegularExpression("&(?!&)"));
}

// Why a control's text does not fit it, or empty when it does: a label's whole
// text (a wrapped one in its height), a button's or an option's caption, a
// frame's title. Width is what Qt asks for; height is the ink of the letters,
// since a line's leading may overhang a row without cutting anything.
QString TextCut(const QWidget* w) {
  const QFontMetrics fm = w->fontMetrics();
  auto check = [&](const QString& text, int needWidth, int roomWidth) {
    const int needHeight = fm.tightBoundingRect(text).height();
    if (needWidth <= roomWidth && needHeight <= w->height()) return QString();
    return QString("needs %1x%2, has %3x%4").arg(needWidth).arg(needHeight).arg(roomWidth).arg(w->height());
  };
  if (auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->text().isEmpty()) return {};
    const QString text = ShownText(label->text(), label->textFormat() == Qt::RichText);
    if (label->wordWrap()) {
      const int need = label->heightForWidth(label->width());
      return need <= label->height() ? QString() : QString("needs height %1, has %2").arg(need).arg(label->height());
    }
    return check(text, label->sizeHint().width(), label->width());
  }
  auto* button = qobject_cast<const QAbstractButton*>(w);
  if (button && !button->text().isEmpty()) {
    const QString text = ShownText(button->text(), false);
    if (qobject_cast<const QPushButton*>(w)) {
      QStyleOptionButton option;
      option.initFrom(button);
      option.text = button->text();
      const QRect room = w->style()->subElementRect(QStyle::SE_PushButtonContents, &option, w);
      // The letters keep a margin of a few pixels from the border, as a
      // button the style sizes to its caption does.
      constexpr int kMargin = 2;
      return check(text, fm.horizontalAdvance(text) + 2 * kMargin, room.width());
    }
    if (qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w))
      return check(text, button->sizeHint().width(), w->width());
  }
  if (auto* group = qobject_cast<const QGroupBox*>(w); group && !group->title().isEmpty()) {
    // The title and the frame's line either side of it.
    const QString text = ShownText(group->title(), false);
    return check(text, fm.horizontalAdvance(text) + 16, w->width());
  }
  return {};
}

// The cells of a grid whose text would end in "…": headings, labels, names
// and numbers alike, wherever the grid is scrolled.
QStringList GridCuts(const rafton::platform::FlexGrid* grid) {
  QStringList cuts;
  for (int r = 0; r < grid->Rows(); ++r)
    for (int c = 0; c < grid->Cols(); ++c)
      if (!grid->CellTextWhole(r, c))
        cuts << QString("%1(%2,%3) \"%4\"").arg(grid->objectName()).arg(r).arg(c).arg(grid->TextMatrix(r, c));
  return cuts;
}

// Where a control's text stands, in the coordinates of `in`: each word of a
// label's line where its alignment puts it (a caption may hold a box in a
// gap between its words), an option's mark and caption, a button or a box
// whole; nothing for a control that shows no text of its own.
QList<QRect> TextAreas(const QWidget* w, const QWidget* in) {
  // Only the part its parents show: a text scrolled away lies over nothing.
  QRect whole = RectIn(w, in);
  for (const QWidget* up = w->parentWidget(); up && up != in; up = up->parentWidget())
    whole &= RectIn(up, in);
  if (whole.isEmpty()) return {};
  if (auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->text().isEmpty()) return {};
    if (label->wordWrap() || label->textFormat() == Qt::RichText) return {whole};
    const QString shown = ShownText(label->text(), false);
    const QFontMetrics fm = label->fontMetrics();
    const QSize line(fm.horizontalAdvance(shown), fm.tightBoundingRect(shown).height());
    const int indent = std::max(0, label->indent()) + label->margin();
    const QRect room = label->contentsRect().adjusted(indent, 0, -indent, 0).translated(RectIn(label, in).topLeft());
    const QRect placed = QStyle::alignedRect(label->layoutDirection(), label->alignment(), line, room);
    QList<QRect> words;
    static const QRegularExpression word("\\S+");
    for (auto it = word.globalMatch(shown); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const int left = placed.left() + fm.horizontalAdvance(shown.left(m.capturedStart()));
      if (const QRect r = QRect(left, placed.top(), fm.horizontalAdvance(m.captured()), placed.height()) & whole; !r.isEmpty())
        words << r;
    }
    return words;
  }
  if (qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w))
    return {QRect(RectIn(w, in).topLeft(), QSize(std::min(w->sizeHint().width(), w->width()), w->height())) & whole};
  if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QLineEdit*>(w)) return {whole};
  return {};
}

// The pairs of controls whose texts run into each other.
QStringList TextsOverlapping(const std::vector<QWidget*>& controls, const QWidget* in) {
  std::vector<QList<QRect>> areas;
  for (const QWidget* c : controls) areas.push_back(TextAreas(c, in));
  QStringList overlaps;
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j) {
      if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i])) continue;
      bool meet = false;
      for (const QRect& a : areas[i])
        for (const QRect& b : areas[j]) meet = meet || a.intersects(b);
      if (meet) overlaps << controls[i]->objectName() + " runs into " + controls[j]->objectName();
    }
  return overlaps;
}

// Every text of the controls that does not read whole, named by its control.
QStringList TextCuts(const std::vector<QWidget*>& controls) {
  QStringList cuts;
  for (QWidget* c : controls) {
    if (const QString why = TextCut(c); !why.isEmpty()) cuts << c->objectName() + " " + why;
    if (auto* grid = qobject_cast<rafton::platform::FlexGrid*>(c)) cuts << GridCuts(grid);
  }
  return cuts;
}

// The controls a user reads on a box beside the frame: everything shown on
// it but the parts of composite controls.
std::vector<QWidget*> BoxControls(QWidget* box) {
  std::vector<QWidget*> controls;
  for (QWidget* w : box->findChildren<QWidget*>()) {
    if (!w->isVisible() || !IsControl(w)) continue;
    bool part = false;
    for (const QWidget* up = w->parentWidget(); up && up != box; up = up->parentWidget())
      part = part || qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
             qobject_cast<const rafton::platform::FlexGrid*>(up);
    if (!part) controls.push_back(w);
  }
  return controls;
}

// The boxes and dialogs up beside the frame.
std::vector<QWidget*> BoxesUp(const QWidget* frame) {
  std::vector<QWidget*> boxes;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != frame && w->isVisible() && !qobject_cast<QMenu*>(w)) boxes.push_back(w);
  return boxes;
}

// What opens a window's own dialogs: a menu command or a button.
struct DialogOpener {
  QString form;
  QString control;
};
const DialogOpener kWindowDialogs[] = {
    {"frmVuvezOver", "mnuOptMaxStages"},
    {"frmVuvezOver", "mnuOptSensColor"},
    {"frmSparam", "cmdPlotColorScheme"},
};

}  // namespace

class WindowsFitFrameTest : public QObject, public FrameHarness {
  Q_OBJECT

  // Every fault found, so that one run names them all.
  QStringList faults_;
  void expect(bool ok, const QString& where) {
    if (!ok) faults_ << where;
  }
  void expectWhole(const QString& where, const QStringList& cuts) {
    if (!cuts.isEmpty()) faults_ << where + ": " + cuts.join("; ");
  }

  QWidget* open(const Item& item) {
    if (!frame->SSListBar1()->ClickItem(item.key)) return nullptr;
    Flush();
    return frame->FindForm(item.form);
  }

  void close(QWidget* form) {
    if (auto* child = qobject_cast<ChildForm*>(form)) child->ReturnToMainMenu();
    frame->ShowMainMenu();
    Flush();
  }

  // Every box up beside the frame reads whole (each page of one with pages);
  // then it goes.
  void checkBoxesUp(const QString& where) {
    for (QWidget* box : BoxesUp(frame.get())) {
      const QString name = where + " " + box->objectName();
      if (const QString dir = ScreenshotDir(); !dir.isEmpty())
        box->grab().save(QString("%1/box_%2.png").arg(dir, QString(name).replace(' ', '_')));
      const QList<QTabWidget*> tabs = box->findChildren<QTabWidget*>();
      if (tabs.isEmpty()) expectWhole(name, TextCuts(BoxControls(box)) + TextsOverlapping(BoxControls(box), box));
      for (QTabWidget* pages : tabs)
        for (int i = 0; i < pages->count(); ++i) {
          pages->setCurrentIndex(i);
          Flush();
          expectWhole(name + " " + pages->tabText(i), TextCuts(BoxControls(box)) + TextsOverlapping(BoxControls(box), box));
        }
      box->close();
      Flush();
    }
  }

  static QString where(const Item& item, const QSize& size, const QWidget* w = nullptr) {
    return QString("%1 at %2x%3%4").arg(item.form).arg(size.width()).arg(size.height())
        .arg(w ? " " + w->objectName() : QString());
  }

  // Every tool of the window's tool bars stands whole on its bar, none of
  // them put away behind a bar's overflow button.
  void checkToolBars(const QString& where, QWidget* form) {
    for (QToolBar* bar : form->findChildren<QToolBar*>()) {
      if (!bar->isVisible()) continue;
      if (auto* more = bar->findChild<QWidget*>("qt_toolbar_ext_button"); more && more->isVisible())
        faults_ << where + " " + bar->objectName() + " puts tools behind its overflow button";
      for (QAction* tool : bar->actions()) {
        QWidget* w = bar->widgetForAction(tool);
        if (!w || !tool->isVisible()) continue;
        const QString name = where + " " + bar->objectName() + " " +
                             (w->objectName().isEmpty() ? tool->text() : w->objectName());
        expect(w->isVisible() && bar->rect().contains(w->geometry()), name + " off its tool bar");
        if (const QString why = TextCut(w); !why.isEmpty()) faults_ << name + " " + why;
      }
    }
  }

  // What a user of a small screen meets in one window after F4: what does
  // not fit scrolls, nothing sticks out of what holds it, the tool bar shows
  // whole, and neither the banner nor the return button lies over a control.
  void checkLayout(const Item& item, const QSize& size, QWidget* form, QWidget* content) {
    auto* area = form->findChild<QScrollArea*>("scrCanvas");
    // At the frame's own size a window fits across: no sideways scrolling.
    if (!size.isValid()) expect(!area->horizontalScrollBar()->isVisible(), where(item, size) + " scrolls sideways");
    checkToolBars(where(item, size), form);
    const std::vector<QWidget*> controls = VisibleControls(content);
    for (QWidget* c : controls) {
      // Reachable by scrolling, and not cut by the frame that holds it.
      expect(content->rect().contains(RectIn(c, content)), where(item, size, c) + " out of reach");
      expect(c->parentWidget()->rect().contains(c->geometry()), where(item, size, c) + " sticks out");
      // A font asked for by a design family's name would be a real Arial or
      // Tahoma wherever a machine has one, with its own widths.
      expect(!QStringList({"Arial", "Tahoma", "MS Sans Serif"}).contains(c->font().family()),
             where(item, size, c) + " asks for " + c->font().family());
      // Nor may a style sheet ask for a generic family first ("sans-serif"),
      // whose face is whatever fontconfig's aliases make of it.
      for (const QString& family : StyleSheetFamilies(c->styleSheet()))
        expect(QFontDatabase::families().contains(family), where(item, size, c) + " style sheet asks for " + family);
    }
    // What a small window moved to the strip above the content (the return
    // button and what goes with it) reads whole there too, on the content's
    // own background.
    if (auto* strip = form->findChild<QWidget*>("returnStrip"); strip && strip->height() > 0) {
      const std::vector<QWidget*> moved = VisibleControls(strip);
      expectWhole(where(item, size) + " above the content", TextCuts(moved) + TextsOverlapping(moved, strip));
      const QColor ground = content->palette().color(content->backgroundRole());
      const QColor shown = frame->grab().toImage().pixelColor(strip->mapTo(frame.get(), QPoint(2, 2)));
      expect(shown == ground, QString("%1 strip above the content is %2 on content of %3")
                                  .arg(where(item, size), shown.name(), ground.name()));
    }
    // The banner stands outside the scrolling content.
    const QRect viewport = RectIn(area->viewport(), form);
    if (auto* banner = form->findChild<QWidget*>("picWeb"))
      expect(!banner->isVisible() || !viewport.intersects(banner->geometry()), where(item, size) + " banner over content");
    // The return button lies over no other control, and stands whole in
    // view without scrolling.
    if (auto* button = form->findChild<QPushButton*>("cmdReturnMainMenu"); button && button->isVisible()) {
      expect(WholeInView(button, form), where(item, size) + " return button not whole in view");
      // It may stand above the content, where a small window leaves its place
      // out of view.
      const QRect b(content->mapFrom(form, button->mapTo(form, QPoint(0, 0))), button->size());
      for (QWidget* c : controls)
        if (c != button && !c->isAncestorOf(button))
          expect(!RectIn(c, content).intersects(b), where(item, size, c) + " under the return button");
    }
  }

 private slots:
  void init() { faults_.clear(); }
  void cleanup() { Stop(); }

  // Where a small frame leaves the return button's place out of view, it
  // stands above the content; as the frame grows back to its own size, the
  // button goes back to the place it has there, and the strip goes.
  void returnButtonGoesBackAsTheFrameGrows_data() {
    QTest::addColumn<QString>("form");
    QTest::newRow("a calculator, its title in the button's row") << "frmBJTBias1";
    QTest::newRow("a tutorial page, the button at its foot") << "frmGKTS1";
  }
  void returnButtonGoesBackAsTheFrameGrows() {
    QFETCH(QString, form);
    Item item;
    for (const Item& i : ListBarItems())
      if (i.form == form) item = i;
    const auto buttonOf = [](QWidget* w) { return w->findChild<QPushButton*>("cmdReturnMainMenu"); };
    Start();
    const QSize own = frame->size();
    QWidget* window = open(item);
    QVERIFY(window);
    const QString homeName = buttonOf(window)->parentWidget()->objectName();
    const QRect place = buttonOf(window)->geometry();
    Stop();

    Start(QSize(640, 480));
    window = open(item);
    QVERIFY(window);
    QPushButton* button = buttonOf(window);
    QCOMPARE(button->parentWidget()->objectName(), QString("returnStrip"));
    QVERIFY(WholeInView(button, window));
    frame->resize(own);
    Flush();
    QCOMPARE(button->parentWidget()->objectName(), homeName);
    QCOMPARE(button->geometry(), place);
    QVERIFY(button->isVisible());
    QCOMPARE(window->findChild<QWidget*>("returnStrip")->height(), 0);
  }

  // The analyser's tool bar at every width of a small screen, and on up past
  // the frame's own width to a maximised window on a screen 1024 pixels
  // wide: each tool whole on one of the bar's rows.
  void analyserToolsShowWholeAtEveryWidth() {
    Item item;
    for (const Item& i : ListBarItems())
      if (i.form == "frmSparam") item = i;
    Start(QSize(640, 480));
    QWidget* form = open(item);
    QVERIFY(form);
    for (int width = 640; width <= 1040; ++width) {
      frame->resize(width, 480);
      Flush();
      checkToolBars(QString("frmSparam %1 wide").arg(form->width()), form);
    }
    for (const QString& fault : faults_) qWarning("%s", qPrintable(fault));
    QVERIFY2(faults_.isEmpty(), qPrintable(QString("%1 faults, each named above").arg(faults_.size())));
  }

  // A window grown from a small frame shows what it shows when it opens at
  // the size it was grown to: the return button on the strip above the
  // content or at its own place alike, and the part in view as large. Sizes
  // in steps, as a user's drag gives them, through the heights where the
  // button's place comes into view, or each at once from 640x480, as a
  // window manager's maximise gives it.
  void growingGivesWhatOpeningGives_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("a calculator, as wide as its design") << "frmBJTBias1" << 800 << false;
    QTest::newRow("a tutorial page, narrower than its design") << "frmGKTS1" << 640 << false;
    QTest::newRow("a tutorial page, wider than its design") << "frmGKTS1" << 800 << false;
    QTest::newRow("a calculator, grown at once") << "frmBJTBias1" << 800 << true;
    QTest::newRow("a tutorial page, narrower than its design, grown at once") << "frmGKTS1" << 640 << true;
    QTest::newRow("a tutorial page, wider than its design, grown at once") << "frmGKTS1" << 800 << true;
  }
  void growingGivesWhatOpeningGives() {
    QFETCH(QString, form);
    QFETCH(int, width);
    QFETCH(bool, atOnce);
    Item item;
    for (const Item& i : ListBarItems())
      if (i.form == form) item = i;
    // The strip's height, where the button stands and the part in view.
    const auto shown = [](QWidget* window) {
      const auto* area = window->findChild<QScrollArea*>("scrCanvas");
      const auto* button = window->findChild<QPushButton*>("cmdReturnMainMenu");
      return QString("strip %1, button on %2 at %3,%4, view %5x%6 from %7")
          .arg(window->findChild<QWidget*>("returnStrip")->height())
          .arg(button->parentWidget()->objectName()).arg(button->x()).arg(button->y())
          .arg(area->viewport()->width()).arg(area->viewport()->height()).arg(area->y());
    };
    QStringList grown;
    QWidget* window = nullptr;
    for (int height = 480; height <= 560; height += 4) {
      if (height == 480 || atOnce) {
        Stop();
        Start(QSize(640, 480));
        window = open(item);
        QVERIFY(window);
      }
      frame->resize(width, height);
      Flush();
      grown << shown(window);
    }
    Stop();
    for (int height = 480, k = 0; height <= 560; height += 4, ++k) {
      Start(QSize(width, height));
      window = open(item);
      QVERIFY(window);
      expect(shown(window) == grown[k], QString("%1x%2 opened: %3; grown: %4").arg(width).arg(height)
                                            .arg(shown(window), grown[k]));
      // The part in view starts right under the strip.
      expect(window->findChild<QScrollArea*>("scrCanvas")->y() == window->findChild<QWidget*>("returnStrip")->height(),
             QString("%1x%2 opened: the part in view is not under the strip").arg(width).arg(height));
      Stop();
    }
    for (const QString& fault : faults_) qWarning("%s", qPrintable(fault));
    QVERIFY2(faults_.isEmpty(), qPrintable(QString("%1 faults, each named above").arg(faults_.size())));
  }

  // Where the window is tall enough for the whole height of a tutorial page
  // (it scrolls sideways at 640 wide), the page needs no vertical scroll bar
  // and its return button stands at its own place with no strip above it,
  // however the window got to its size: opened so, or grown from 640x480. A
  // strip once there took the height the page needs, the scroll bar it then
  // needed took the room beside the button, and the strip stayed.
  void aPageWithRoomForItShowsWholeHoweverTheWindowGotThere() {
    Item item;
    for (const Item& i : ListBarItems())
      if (i.form == "frmGKTS1") item = i;
    // The heights with room for the page, opened and grown: without one of
    // each, nothing below would be checked.
    QStringList roomy[2];
    for (int height = 512; height <= 560; height += 8) {
      for (bool grown : {false, true}) {
        Start(QSize(640, grown ? 480 : height));
        QWidget* window = open(item);
        QVERIFY(window);
        if (grown) {
          frame->resize(640, height);
          Flush();
        }
        const auto* area = window->findChild<QScrollArea*>("scrCanvas");
        const QWidget* strip = window->findChild<QWidget*>("returnStrip");
        const QWidget* page = area->widget();
        const bool room = area->viewport()->height() + strip->height() >= page->minimumHeight();
        const QString where = QString("640x%1 %2").arg(height).arg(grown ? "grown" : "opened");
        if (const QString dir = ScreenshotDir(); !dir.isEmpty())
          frame->grab().save(QString("%1/tutorial_640x%2_%3.png").arg(dir).arg(height).arg(grown ? "grown" : "opened"));
        if (room) {
          roomy[grown] << QString::number(height);
          expect(strip->height() == 0, where + QString(": a strip of %1 px").arg(strip->height()));
          expect(window->findChild<QPushButton*>("cmdReturnMainMenu")->parentWidget()->objectName() == "canvas",
                 where + ": the button is not at its place");
        }
        Stop();
      }
    }
    qInfo("room for the whole page at 640 x %s opened, %s grown", qPrintable(roomy[false].join(", ")),
          qPrintable(roomy[true].join(", ")));
    QVERIFY2(!roomy[false].isEmpty() && !roomy[true].isEmpty(), "no height gave the page room, opened and grown");
    for (const QString& fault : faults_) qWarning("%s", qPrintable(fault));
    QVERIFY2(faults_.isEmpty(), qPrintable(QString("%1 faults, each named above").arg(faults_.size())));
  }

  // The fonts are the ones the program chose from the tests' own set, so the
  // run shows what a new machine shows.
  void theWindowsUseTheProgramsFonts() {
    const QStringList generic = {"Monospace", "Sans Serif", "Serif"};
    for (const QString& family : QFontDatabase::families())
      QVERIFY2(family.startsWith("DejaVu") || family.startsWith("Liberation") || generic.contains(family),
               qPrintable(family));
    for (const char* design : {"Arial", "Tahoma", "MS Sans Serif"})
      QCOMPARE(QFontInfo(QFont(design)).family(), rafton::platform::ProgramFontFamily());
    QCOMPARE(QFontInfo(QApplication::font()).family(), rafton::platform::ProgramFontFamily());
  }

  // Every window of the list bar, at the frame's size and in two small
  // frames, before and after F4, with its worked examples and its dialogs.
  void everyWindowScrollsWholeAndReadsWhole() {
    for (const QSize size : {QSize(), QSize(800, 560), QSize(640, 480)}) {
      Start(size);
      const QString sizeName = size.isValid() ? QString("_%1x%2").arg(size.width()).arg(size.height()) : QString();
      for (const Item& item : ListBarItems()) {
        QWidget* form = open(item);
        if (!form) {
          faults_ << where(item, size) + " does not open";
          continue;
        }
        auto* area = form->findChild<QScrollArea*>("scrCanvas");
        if (!area) {
          faults_ << where(item, size) + " has no scrolling content";
          close(form);
          continue;
        }
        QWidget* content = area->widget();
        expectWhole(where(item, size) + " before F4", TextCuts(VisibleControls(content)));
        // Results shown, where the window calculates, and the banner up.
        QTest::keyClick(form, Qt::Key_F4);
        if (auto* calc = qobject_cast<CalcWindow*>(form)) calc->SetBannerVisible(true);
        Flush();
        const QString dir = ScreenshotDir();
        if (!dir.isEmpty())
          frame->grab().save(QString("%1/fit_%2%3.png").arg(dir, item.form, sizeName));
        checkLayout(item, size, form, content);
        expectWhole(where(item, size), TextCuts(VisibleControls(content)) +
                                           TextsOverlapping(VisibleControls(content), content));
        checkBoxesUp(where(item, size));
        for (QAction* example : form->findChildren<QAction*>(QRegularExpression("^mnuAppExample\\d+$"))) {
          if (!example->isVisible() || !example->isEnabled()) continue;
          example->trigger();
          Flush();
          if (!dir.isEmpty())
            frame->grab().save(QString("%1/fit_%2_%3%4.png").arg(dir, item.form, example->objectName(),
                                                                 sizeName));
          expectWhole(where(item, size) + " " + example->objectName(), TextCuts(VisibleControls(content)));
          checkBoxesUp(where(item, size) + " " + example->objectName());
        }
        // The analyser's worked examples, each with its example box.
        if (auto* analyser = qobject_cast<frmSparam*>(form))
          for (int n = 0; n < rafton::sparam::kNumExamples; ++n) {
            const QString tool = QString::fromStdString(rafton::sparam::ExampleOf(n).toolId);
            analyser->DispatchToolCommand(tool);
            Flush();
            if (!dir.isEmpty())
              frame->grab().save(QString("%1/fit_%2_%3%4.png").arg(dir, item.form, tool, sizeName));
            expectWhole(where(item, size) + " " + tool, TextCuts(VisibleControls(content)));
            checkBoxesUp(where(item, size) + " " + tool);
          }
        for (const DialogOpener& opener : kWindowDialogs) {
          if (opener.form != item.form) continue;
          if (auto* action = form->findChild<QAction*>(opener.control)) action->trigger();
          if (auto* button = form->findChild<QPushButton*>(opener.control)) button->click();
          Flush();
          if (BoxesUp(frame.get()).empty()) faults_ << where(item, size) + " " + opener.control + " opened nothing";
          checkBoxesUp(where(item, size) + " " + opener.control);
        }
        close(form);
      }
      // The frame's own boxes.
      for (const char* command : {"mnuOptionsPreferences", "mnuHelpAbout"}) {
        frame->findChild<QAction*>(command)->trigger();
        Flush();
        checkBoxesUp(QString("frame %1x%2 %3").arg(size.width()).arg(size.height()).arg(command));
      }
      if (QWidget* credits = frame->LoadForm("frmCredits")) frame->ShowForm(credits);
      Flush();
      checkBoxesUp(QString("frame %1x%2 credits").arg(size.width()).arg(size.height()));
      Stop();
    }
    // One line a fault: a failure message of QtTest's is cut short.
    for (const QString& fault : faults_) qWarning("%s", qPrintable(fault));
    QVERIFY2(faults_.isEmpty(), qPrintable(QString("%1 faults, each named above").arg(faults_.size())));
  }
};

QTEST_MAIN(WindowsFitFrameTest)
#include "tst_windows_fit_frame.moc"
