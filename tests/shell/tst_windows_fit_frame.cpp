#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QtTest>
#include <QToolBar>
#include <vector>

#include "platform/calc_window.h"
#include "shell/list_bar_content.h"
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

std::vector<QWidget*> VisibleControls(QWidget* content) {
  std::vector<QWidget*> controls;
  for (QWidget* w : content->findChildren<QWidget*>())
    if (w->isVisible() && IsControl(w) && InDesign(w, content)) controls.push_back(w);
  return controls;
}

QRect RectIn(const QWidget* w, const QWidget* ancestor) { return {w->mapTo(ancestor, QPoint(0, 0)), w->size()}; }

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
      return check(text, fm.horizontalAdvance(text), room.width());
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

}  // namespace

class WindowsFitFrameTest : public QObject, public FrameHarness {
  Q_OBJECT

  QWidget* open(const Item& item) {
    if (!frame->SSListBar1()->ClickItem(item.key)) return nullptr;
    Flush();
    QWidget* form = frame->FindForm(item.form);
    if (!form) return nullptr;
    // Results shown, where the window calculates, and the banner up.
    QTest::keyClick(form, Qt::Key_F4);
    if (auto* calc = qobject_cast<CalcWindow*>(form)) calc->SetBannerVisible(true);
    Flush();
    return form;
  }

  void close(QWidget* form) {
    if (auto* child = qobject_cast<ChildForm*>(form)) child->ReturnToMainMenu();
    frame->ShowMainMenu();
    Flush();
  }

  static QString where(const Item& item, const QSize& size, const QWidget* w = nullptr) {
    return QString("%1 at %2x%3%4").arg(item.form).arg(size.width()).arg(size.height())
        .arg(w ? " " + w->objectName() : QString());
  }

 private slots:
  void cleanup() { Stop(); }

  void everyWindowScrollsWholeAndUncoveredInASmallFrame() {
    for (const QSize size : {QSize(), QSize(800, 560)}) {
      Start(size);
      for (const Item& item : ListBarItems()) {
        QWidget* form = open(item);
        QVERIFY2(form, qPrintable(where(item, size)));
        const QString dir = ScreenshotDir();
        if (!dir.isEmpty())
          frame->grab().save(QString("%1/fit_%2%3.png").arg(dir, item.form, size.isValid() ? "_800x560" : ""));
        auto* area = form->findChild<QScrollArea*>("scrCanvas");
        QVERIFY2(area, qPrintable(where(item, size)));
        QWidget* content = area->widget();
        // At the frame's own size a window fits across: no sideways scrolling.
        if (!size.isValid())
          QVERIFY2(!area->horizontalScrollBar()->isVisible(), qPrintable(where(item, size)));
        // A window's tool bar shows every tool on its rows, none behind the
        // overflow arrow, and reads whole.
        for (QToolBar* bar : form->findChildren<QToolBar*>()) {
          if (!bar->isVisible()) continue;
          for (QAction* tool : bar->actions()) {
            QWidget* w = bar->widgetForAction(tool);
            if (!w || !tool->isVisible()) continue;
            const QString name = bar->objectName() + " " + (w->objectName().isEmpty() ? tool->text() : w->objectName());
            QVERIFY2(w->isVisible() && bar->rect().contains(w->geometry()), qPrintable(where(item, size) + " " + name));
            const QString why = TextCut(w);
            QVERIFY2(why.isEmpty(), qPrintable(where(item, size) + " " + name + " " + why));
          }
        }
        const std::vector<QWidget*> controls = VisibleControls(content);
        for (QWidget* c : controls) {
          // Reachable by scrolling, and not cut by the frame that holds it.
          QVERIFY2(content->rect().contains(RectIn(c, content)), qPrintable(where(item, size, c)));
          QVERIFY2(c->parentWidget()->rect().contains(c->geometry()), qPrintable(where(item, size, c)));
        }
        // Every caption readable whole, results included.
        QStringList cut;
        for (QWidget* c : controls)
          if (const QString why = TextCut(c); !why.isEmpty()) cut << c->objectName() + " " + why;
        QVERIFY2(cut.isEmpty(), qPrintable(where(item, size) + ": " + cut.join("; ")));
        // The banner stands outside the scrolling content.
        const QRect viewport = RectIn(area->viewport(), form);
        if (auto* banner = form->findChild<QWidget*>("picWeb"))
          QVERIFY2(!banner->isVisible() || !viewport.intersects(banner->geometry()), qPrintable(where(item, size)));
        // The return button lies over no other control.
        if (auto* button = form->findChild<QPushButton*>("cmdReturnMainMenu"); button && button->isVisible()) {
          const QRect b = RectIn(button, content);
          for (QWidget* c : controls)
            if (c != button && !c->isAncestorOf(button))
              QVERIFY2(!RectIn(c, content).intersects(b), qPrintable(where(item, size, c)));
        }
        close(form);
      }
      Stop();
    }
  }
};

QTEST_MAIN(WindowsFitFrameTest)
#include "tst_windows_fit_frame.moc"
