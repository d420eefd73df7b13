/*
 * Checks a status bar's panels through their public calls: numbering, visibility, text and light.
 * Each test puts a fresh bar in its own window, which owns it through setStatusBar, so the raw bar
 * and panel pointers are good only until the test returns. The tests share no state and can run in
 * any order.
 */
#include <QLabel>
#include <QMainWindow>
#include <QtTest>

#include "platform/image_list.h"
#include "platform/status_panels.h"

using rafton::platform::StatusBar;
using rafton::platform::StatusPanel;

class StatusPanelsTest : public QObject {
  Q_OBJECT

 private slots:
  void panelsAreNumberedFromOne() {
    QMainWindow window;
    auto* bar = new StatusBar(&window);
    window.setStatusBar(bar);
    // A new bar already holds one panel, so the next one added at the end takes number 2.
    QCOMPARE(bar->PanelCount(), 1);
    StatusPanel* first = bar->Panel(1);
    QVERIFY(first);
    StatusPanel* second = bar->AddPanel(2, "two");
    QCOMPARE(bar->PanelCount(), 2);
    QCOMPARE(bar->Panel(2), second);
    QCOMPARE(bar->Panel(1), first);
    QCOMPARE(second->Text(), QString("two"));
    // Numbers outside 1 to PanelCount give null; with two panels, 0 and 3 are the nearest such
    // numbers.
    QVERIFY(!bar->Panel(0) && !bar->Panel(3));
    // A panel added in front shifts the others.
    StatusPanel* front = bar->AddPanel(1, "front");
    QCOMPARE(bar->Panel(1), front);
    QCOMPARE(bar->Panel(2), first);
    QCOMPARE(bar->Panel(3), second);
  }

  // Visibility is the program's: adding a panel neither shows a hidden one nor
  // hides a shown one, before and after the window shows.
  void addingAPanelKeepsTheOthersVisibility() {
    QMainWindow window;
    auto* bar = new StatusBar(&window);
    window.setStatusBar(bar);
    StatusPanel* first = bar->Panel(1);
    first->hide();
    StatusPanel* second = bar->AddPanel(2);
    second->hide();
    window.show();
    // Asked only after the window shows, since isVisible is false for every child of a hidden
    // window.
    QVERIFY(!first->isVisible() && !second->isVisible());
    second->show();
    bar->AddPanel(3, "three");
    QVERIFY(!first->isVisible());
    QVERIFY(second->isVisible());
    QVERIFY(bar->Panel(3)->isVisible());
    first->show();
    QVERIFY(first->isVisible());
    // Left to right in their numbers.
    QCoreApplication::processEvents();
    QVERIFY(first->geometry().left() < second->geometry().left());
    QVERIFY(second->geometry().left() < bar->Panel(3)->geometry().left());
  }

  void textAndLight() {
    QMainWindow window;
    auto* bar = new StatusBar(&window);
    window.setStatusBar(bar);
    window.show();
    StatusPanel* panel = bar->Panel(1);
    const rafton::platform::ImageList lights = rafton::platform::MakeStatusLights();
    panel->SetText("Normal");
    panel->SetLight("grn", lights.Picture("grn"));
    QCOMPARE(panel->Text(), QString("Normal"));
    QCOMPARE(panel->LightKey(), QString("grn"));
    // These label pointers are used again after ClearLight, so the panel must keep its labels
    // alive rather than replace them.
    auto labels = panel->findChildren<QLabel*>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->isVisible() && !l->pixmap().isNull(); }));
    const int shortWidth = panel->sizeHint().width();
    panel->SetText("Very high or very low Width/Height ratio may affect accuracy");
    QVERIFY(panel->sizeHint().width() > shortWidth);  // sized to its contents
    // Hiding a panel keeps its light; a cleared light shows no picture.
    panel->hide();
    QCOMPARE(panel->LightKey(), QString("grn"));
    panel->show();
    panel->ClearLight();
    QCOMPARE(panel->LightKey(), QString());
    // A label passes when it is hidden or its pixmap is null, so either way of clearing the light
    // will do.
    QVERIFY(std::none_of(labels.begin(), labels.end(), [](QLabel* l) { return l->isVisible() && !l->pixmap().isNull(); }));
  }
};

QTEST_MAIN(StatusPanelsTest)
#include "tst_status_panels.moc"
