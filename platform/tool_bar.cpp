/*
 * Builds a bar of tools addressed by string ids and turns what the user does with them into two
 * signals, ToolClick and ComboChange, that carry the id. The Add methods create the Qt objects and
 * file menus, combos and actions in separate maps, which the later calls by id search. A menu has
 * to be added before its items and separators, since these find it by id. Labels and spacers are
 * in none of the maps and keep their id only as object name.
 */
#include "platform/tool_bar.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <algorithm>

namespace rafton::platform {

namespace {

// The property of a bar's action that lets a row start at its tool.
constexpr char kRowMayStartHere[] = "rowMayStartHere";

}  // namespace

ToolBar::ToolBar(QWidget* parent) : QToolBar(parent) {
  setMovable(false);
  setFloatable(false);
  // Unlike NoContextMenu, this does not pass a right click on to the parent, where a main window
  // would offer to hide its tool bars.
  setContextMenuPolicy(Qt::PreventContextMenu);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Tools as a menu bar shows them: captions with little room around them and
  // no drop-down arrow beside a menu's caption, so that a window's whole bar
  // fits its width.
  setStyleSheet("QToolButton::menu-indicator { image: none; width: 0px; }");
}

// The owner deletes the action: the menu for an item, the bar for a button. The map holds bare
// pointers and keeps earlier actions of the same id.
QAction* ToolBar::MakeAction(QObject* owner, const QString& caption, const QString& id, const QString& tip) {
  auto* a = new QAction(caption, owner);
  a->setProperty("toolId", id);
  if (!tip.isEmpty()) a->setToolTip(tip);
  connect(a, &QAction::triggered, this, [this, id] { emit ToolClick(id); });
  actions_.insert(id, a);
  return a;
}

QMenu* ToolBar::AddMenu(const QString& caption, const QString& id) {
  auto* menu = new QMenu(caption, this);
  menu->setObjectName(id);
  auto* button = new QToolButton(this);
  button->setText(caption);
  button->setMenu(menu);
  button->setPopupMode(QToolButton::InstantPopup);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // aboutToShow comes before the menu appears, so a ToolClick handler can still change the items
  // about to be shown.
  button->setAutoRaise(true);
  // A click on the header is a tool click of its own.
  connect(menu, &QMenu::aboutToShow, this, [this, id] { emit ToolClick(id); });
  addWidget(button);
  menus_.insert(id, menu);
  return menu;
}

QAction* ToolBar::AddMenuItem(const QString& menuId, const QString& caption, const QString& id, const QString& tip) {
  QMenu* menu = menus_.value(menuId);
  // An unknown menu id creates nothing, and the caller gets null.
  if (!menu) return nullptr;
  QAction* a = MakeAction(menu, caption, id, tip);
  menu->addAction(a);
  return a;
}

void ToolBar::AddMenuSeparator(const QString& menuId) {
  if (QMenu* menu = menus_.value(menuId)) menu->addSeparator();
}

QAction* ToolBar::AddButton(const QString& caption, const QString& id, const QString& tip) {
  QAction* a = MakeAction(this, caption, id, tip);
  addAction(a);
  return a;
}

void ToolBar::AddLabel(const QString& caption, const QString& id) {
  auto* label = new QLabel(caption, this);
  label->setObjectName(id);
  label->setContentsMargins(4, 0, 2, 0);
  addWidget(label);
}

void ToolBar::AddSpacer(const QString& id) {
  auto* spacer = new QWidget(this);
  spacer->setObjectName(id);
  spacer->setFixedWidth(10);
  addWidget(spacer);
}

QComboBox* ToolBar::AddCombo(const QString& name, const QString& id, const QString& tip, const QString& text,
                             const QStringList& list) {
  auto* combo = new QComboBox(this);
  combo->setObjectName(id);
  combo->setAccessibleName(name);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems(list);
  // Set after addItems, which puts the first entry into an empty combo's edit field, and before
  // the connect below, so filling the combo raises no ComboChange.
  combo->setEditText(text);
  combo->setToolTip(tip);
  // Small combos, each as wide as its longest entry: the bar is the window's
  // menu bar and has to fit its width.
  int widest = combo->fontMetrics().horizontalAdvance(text);
  for (const QString& entry : list) widest = std::max(widest, combo->fontMetrics().horizontalAdvance(entry));
  combo->setMinimumContentsLength(1);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Fixed from the starting text and list: a widest entry of 60 pixels gives a combo of 94. Longer
  // text set later does not widen it.
  combo->setFixedWidth(widest + 34);
  connect(combo, &QComboBox::editTextChanged, this, [this, id] { emit ComboChange(id); });
  addWidget(combo);
  combos_.insert(id, combo);
  return combo;
}

// Marks whatever was added last, widgets included, so it must directly follow that tool's Add
// call. On an empty bar it does nothing.
void ToolBar::LetRowStartAtLastTool() {
  if (const QList<QAction*> tools = actions(); !tools.isEmpty()) tools.back()->setProperty(kRowMayStartHere, true);
}

// An action never marked has no such property, which reads as false.
bool ToolBar::RowMayStartAt(const QAction* tool) { return tool->property(kRowMayStartHere).toBool(); }

QList<QAction*> ToolBar::ToolsById(const QString& id) const { return actions_.values(id); }

QString ToolBar::ComboText(const QString& id) const {
  QComboBox* combo = combos_.value(id);
  return combo ? combo->currentText() : QString();
}

void ToolBar::SetComboText(const QString& id, const QString& text) {
  if (QComboBox* combo = combos_.value(id)) combo->setEditText(text);
}

// Reaches menu items and buttons only; the id of a menu header or a combo matches no action here.
void ToolBar::SetToolEnabled(const QString& id, bool enabled) {
  for (QAction* a : actions_.values(id)) a->setEnabled(enabled);
}

void ToolBar::ClickTool(const QString& id) {
  if (menus_.contains(id)) {
    emit ToolClick(id);
    return;
  }
  const QList<QAction*> tools = actions_.values(id);
  // values() lists the newest action first, so back() is the one added first.
  if (!tools.isEmpty() && tools.back()->isEnabled()) tools.back()->trigger();
}

}  // namespace rafton::platform
