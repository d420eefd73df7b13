#pragma once

#include <QDialog>

// The program's boxes beside the frame (preferences, About, credits, example
// text, licence): a window of its own that is opened by form name and that
// is unloaded, not merely hidden, by every way it closes (its buttons, Esc,
// the close box), so that the next use creates it anew.
class BoxWindow : public QDialog {
  Q_OBJECT

 public:
  // An owned box belongs to the window that shows it, which becomes its
  // parent: it stays in front of it, keeps out of the task bar and opens
  // centred on it. A box that is not owned is a window of its own and opens
  // centred on the screen.
  BoxWindow(const QString& formName, Qt::WindowFlags flags, bool owned = true);

  bool Owned() const { return owned_; }

  // Closes and releases the box; safe from the box's own handlers.
  void Unload();

 signals:
  // The box is going, whichever way it was closed: whoever shows it lets go
  // of it. The box deletes itself later.
  void Unloaded(BoxWindow* box);

 protected:
  // Runs before the box goes, whichever way it is closed.
  virtual void OnUnload() {}

  void closeEvent(QCloseEvent* event) override;
  // Esc and the dialog's own rejection unload the box too.
  void reject() override;
  void showEvent(QShowEvent* event) override;

  // Centres the box on its owner at its first showing (on the screen when it
  // has none).
  bool centreOnFirstShow_ = true;

 private:
  bool owned_ = true;
  bool unloading_ = false;
  bool shownOnce_ = false;
};
