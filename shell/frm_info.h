#pragma once

#include <QRect>

#include "platform/box_window.h"

class QLabel;
class QPushButton;
class QScrollArea;

// The example-text box: a caption, a header line and a wrapped description
// of a worked example, filled by the windows that offer examples. It stays
// open beside the frame until the user closes it. When resized, the panel
// scales with the box while the Close button keeps its size. The header wraps
// onto as many lines as it needs and the description goes below it, with a
// scroll bar when it is longer than the room left.
class frmInfo : public BoxWindow {
  Q_OBJECT

 public:
  frmInfo();

  // Takes the caption, header and text, shows the text from its top and
  // moves to 105, 105 twips; whoever shows the box brings it up.
  void ShowExample(const QString& caption, const QString& header, const QString& text);

  QLabel* lblFrmHeaderText() const { return lblFrmHeaderText_; }
  QLabel* lblFrmInfoText() const { return lblFrmInfoText_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The resizer: every control at its design rectangle scaled by the box's
  // size against its design size; the Close button back at its own size,
  // the header as high as its wrapped lines and the description below it.
  void ScaleControls();

  QWidget* picFrmInfo_ = nullptr;
  QLabel* icon_ = nullptr;
  QLabel* lblFrmHeaderText_ = nullptr;
  QLabel* lblFrmInfoText_ = nullptr;
  QScrollArea* scrFrmInfoText_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
  struct Placed {
    QWidget* control;
    QRect designTwips;  // in its parent's design coordinates
  };
  QList<Placed> placed_;
};
