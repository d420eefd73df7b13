/*
 * Builds a bias window's menu bar from a MenuPlan in one pass. Menus are appended as they are
 * made, so statement order is the order on screen, and a second call would add a second set. The
 * plan is read only during the call; what a click needs later is copied into its action.
 */
#include "bias/ui_bias_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace rafton::bias {

// Returns the same action so that the caller can name it in one statement; disabling it also keeps
// its shortcut from firing.
QAction* Planned(QAction* action) {
  action->setVisible(false);
  action->setEnabled(false);
  return action;
}

void BiasWindow::BuildBiasMenus(const MenuPlan& plan) {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("menFile");
  if (plan.withPlannedItems) {
    Planned(file->addAction("Page set&up"))->setObjectName("mnuFilePageSetup");
    Planned(file->addAction("Print pre&view"))->setObjectName("mnuFilePreview");
    QAction* print = Planned(file->addAction("&Print"));
    print->setObjectName("mnuFilePrint");
    print->setShortcut(QKeySequence("Ctrl+P"));
    Planned(file->addSeparator());
  }
  file->addAction("&Return to Main Menu", this, [this] { ReturnToMainMenu(); })->setObjectName("menFileReturn");
  file->addSeparator();
  // Ends the program at once: nothing is unloaded first and nothing is asked.
  file->addAction("E&xit", [] { QCoreApplication::exit(0); })->setObjectName("menFileExitProgram");

  QMenu* calc = menuBar()->addMenu("&Calculate");
  calc->setObjectName("mnuCalculate");
  // The plan's calculate is connected untested, so it must be set: an empty std::function throws
  // when the item is chosen.
  QAction* calcItem = calc->addAction("&Calculate Bias", this, plan.calculate);
  calcItem->setObjectName("mnuCalculateBias");
  // The key handler runs F4; the item shows it without binding it again.
  calcItem->setShortcut(QKeySequence(Qt::Key_F4));
  // In the default window context Qt would take F4 before the key handler saw it.
  calcItem->setShortcutContext(Qt::WidgetShortcut);

  if (plan.ownMenus) plan.ownMenus(menuBar());

  QMenu* options = menuBar()->addMenu("&Options");
  options->setObjectName(plan.optionsMenuName);
  options->addAction("&Preferences ...", this, [this] { ShowPreferences(); })->setObjectName("mnuCustomizePreferences");

  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName(plan.helpMenuName);
  if (plan.withPlannedItems) {
    Planned(help->addAction("&Keyboard Shortcuts"))->setObjectName("mnuHelpKeyboard");
    Planned(help->addSeparator());
  }
  const int contextId = plan.helpContextId;
  help->addAction(plan.helpItemCaption, this, [this, contextId] {
        // ShowHelpTopic is passed no topic, so the id is stored before each call.
        HelpContextID = contextId;
        ShowHelpTopic();
      })->setObjectName(plan.helpItemName);
  help->addSeparator();
  help->addAction("&About Rafton", this, [this] { ShowAbout(); })->setObjectName("menHelpAbout");
}

}  // namespace rafton::bias
