#pragma once

#include <QStringList>

#include "platform/child_form.h"

class ClickLabel;
class QLabel;
class QPushButton;
class QVBoxLayout;

// What the four tutorial pages share: the guild's caption and background,
// the "Menu [F8]" button, the arrows that page back and forth, and the File
// menu. The pages are read in the order 1, 2, 3, 5.
class GktsPage : public ChildForm {
  Q_OBJECT

 public:
  // The form names of the pages, in reading order.
  static const QStringList& PageNames();

  // Shows the page with this form name and hides the other three, creating
  // any page that does not exist yet.
  static void ShowOnly(const QString& formName);

  // The right arrow (pages 1, 2, 3) and the left arrow (pages 2, 3, 5).
  void Image5_Click();
  void Image1_Click();
  void menFileReturn_Click();
  void menFileExitProgram_Click();

 protected:
  GktsPage(const QString& formName, QWidget* parent);

  // The page's own content goes here, laid out in design twips on a canvas
  // of the page's design size, which stays centred on the maximised page.
  QWidget* Content() const { return canvas_; }
  // A heading; a paragraph of text, optionally led by a few words in bold;
  // and a column at a design rectangle to stack them in.
  QLabel* Heading(const QString& text, QWidget* parent);
  QLabel* Paragraph(const QString& text, QWidget* parent, const QString& lead = {});
  QVBoxLayout* Column(int leftTwips, int topTwips, int widthTwips, int heightTwips);

  // The type sizes of headings and paragraphs made after they are set; a
  // page with much text sets them smaller.
  double headingPoints_ = 12.5;
  double textPoints_ = 9.0;
  int columnSpacing_ = 6;

  void keyPressEvent(QKeyEvent* event) override;
  // The button at its place on the page, or above the page where the part in
  // view leaves that place out.
  void ContentViewChanged() override;

 private:
  int Index() const;

  QWidget* ground_ = nullptr;
  QWidget* canvas_ = nullptr;
  QPushButton* cmdReturnMainMenu_ = nullptr;
  ClickLabel* Image1_ = nullptr;
  ClickLabel* Image5_ = nullptr;
};
