#pragma once

#include <QString>
#include <functional>

#include "platform/calc_window.h"

class QMenuBar;

namespace rafton::bias {

// What the FET and bipolar bias windows share above the calculator template:
// one menu bar as the user sees it in both, File (Return to Main Menu, Exit),
// Calculate (Calculate Bias, showing F4), the window's own menus, Options
// (Preferences ...) and Help (the window's help item, About Rafton).
class BiasWindow : public CalcWindow {
 public:
  using CalcWindow::CalcWindow;

 protected:
  struct MenuPlan {
    std::function<void()> calculate;
    QString helpItemName;
    QString helpItemCaption;
    int helpContextId = 0;
    // Menus between Calculate and Options (the FET's Select Parameters).
    std::function<void(QMenuBar*)> ownMenus;
    // The items of commands the window does not offer yet (printing, the
    // keyboard list), present hidden and disabled.
    bool withPlannedItems = false;
    QString optionsMenuName = "mnuOptions";
    QString helpMenuName = "mnuHelp";
  };
  void BuildBiasMenus(const MenuPlan& plan);
};

// Hides and disables an item of a command that is not offered yet.
QAction* Planned(QAction* action);

}  // namespace rafton::bias
