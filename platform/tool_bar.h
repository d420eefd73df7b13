#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QToolBar>

class QAction;
class QComboBox;
class QMenu;

// A tool bar whose every tool carries a string ID: drop-down menus, menu
// items, buttons, labels, spacers and editable combo boxes. Every click of a
// button, a menu item or a menu header raises ToolClick with the tool's ID;
// an edit of a combo's text raises ComboChange with the combo's ID.
namespace rafton::platform {

class ToolBar : public QToolBar {
  Q_OBJECT

 public:
  explicit ToolBar(QWidget* parent = nullptr);

  // A menu header on the bar; items are added to it by its ID.
  QMenu* AddMenu(const QString& caption, const QString& id);
  QAction* AddMenuItem(const QString& menuId, const QString& caption, const QString& id, const QString& tip = {});
  void AddMenuSeparator(const QString& menuId);
  QAction* AddButton(const QString& caption, const QString& id, const QString& tip = {});
  void AddLabel(const QString& caption, const QString& id);
  void AddSpacer(const QString& id);
  QComboBox* AddCombo(const QString& name, const QString& id, const QString& tip, const QString& text,
                      const QStringList& list);

  // Marks the tool added last as one that a further row of the bar may start
  // at, where the window is too narrow for the bar on one row.
  void LetRowStartAtLastTool();
  static bool RowMayStartAt(const QAction* tool);

  // Every action of the tool (a menu item and a button may share an ID).
  QList<QAction*> ToolsById(const QString& id) const;
  QMenu* MenuById(const QString& id) const { return menus_.value(id); }
  QComboBox* ComboById(const QString& id) const { return combos_.value(id); }
  QString ComboText(const QString& id) const;
  // Writing the text raises ComboChange as a user's edit does.
  void SetComboText(const QString& id, const QString& text);
  void SetToolEnabled(const QString& id, bool enabled);

  // What a user's click on the tool does (the first tool of the ID).
  void ClickTool(const QString& id);

 signals:
  void ToolClick(const QString& id);
  void ComboChange(const QString& id);

 private:
  QAction* MakeAction(QObject* owner, const QString& caption, const QString& id, const QString& tip);

  QMap<QString, QMenu*> menus_;
  QMap<QString, QComboBox*> combos_;
  QMultiMap<QString, QAction*> actions_;
};

}  // namespace rafton::platform
