#pragma once

#include "platform/calc_window.h"
#include "signal/balun_design.h"

#include <QPoint>
#include <QRectF>
#include <vector>

class QLabel;
class QLineEdit;
class QSpinBox;

namespace rafton::platform {
class PaintedPicture;
}

// The lumped-element 180 degree balun designer: the 6-element solution above
// and the 4-element solution below, the inputs on and beside the schematics
// and the element values beside the elements. The element symbols across the
// balanced port show only where the design needs them. The window reads its
// boxes, runs the design of signal/balun_design.h and writes what it returns;
// its status bar stays empty.
class frmBalun : public CalcWindow {
  Q_OBJECT

 public:
  explicit frmBalun(QWidget* parent = nullptr);

  void CalcValues();

  rafton::signal::BalunFields Fields;

  QLineEdit* txtRg = nullptr;
  QLineEdit* txtFreq = nullptr;
  QLineEdit* txtRload = nullptr;
  QLineEdit* txtXload = nullptr;
  QLineEdit* txtCparasitic = nullptr;
  QLineEdit* txtRg_2 = nullptr;
  QLineEdit* txtRload_2 = nullptr;
  QLineEdit* txtXload_2 = nullptr;
  QLineEdit* txtCparasitic_2 = nullptr;
  QPushButton* cmdCalculate = nullptr;
  QLabel* lblL1 = nullptr;
  QLabel* lblL2 = nullptr;
  QLabel* lblC1 = nullptr;
  QLabel* lblC2 = nullptr;
  QLabel* lblC3 = nullptr;
  QLabel* lblC4 = nullptr;
  QLabel* lblRparallel = nullptr;
  QLabel* lblLoadLC = nullptr;
  QLabel* lblResonantLC = nullptr;
  QLabel* lblL1_2 = nullptr;
  QLabel* lblL2_2 = nullptr;
  QLabel* lblC2_2 = nullptr;
  QLabel* lblC3_2 = nullptr;
  QLabel* lblRparallel_2 = nullptr;
  QLabel* lblLoadLC_2 = nullptr;
  QLabel* lblResonantLC_2 = nullptr;
  QLabel* lblParasiticC = nullptr;
  QLabel* lblParasiticCvalue = nullptr;
  QLabel* lblParasiticC_2 = nullptr;
  QLabel* lblParasiticCvalue_2 = nullptr;
  QLabel* lblStep3 = nullptr;
  QWidget* imgLoadC = nullptr;
  QWidget* imgLoadL = nullptr;
  QWidget* imgResonantC = nullptr;
  QWidget* imgResonantL = nullptr;
  QWidget* imgLoadC_2 = nullptr;
  QWidget* imgLoadL_2 = nullptr;
  QWidget* imgResonantC_2 = nullptr;
  QWidget* imgResonantL_2 = nullptr;
  QLineEdit* txtPantone = nullptr;
  QLineEdit* txtColorPantone = nullptr;
  QSpinBox* UpDown3 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The button stands out past the frame's width instead of in from it.
  int ReturnButtonInsetTwips() const override { return -330; }

 private:
  void BuildDesign();
  void BuildSolution(bool six);
  void BuildMenus();
  void Load();
  void LoadExample(int number);
  void SetBackColor(const QColor& color);
  void ColorPantoneChanged();

  rafton::signal::BalunTexts ReadBoxes() const;
  // Each value text where its place is clear of the symbols, or moved along
  // its row to the nearest clear place, measured in the font in use.
  void PlaceValueTexts();
  // The boxes a solution's value texts keep clear of, in the window's
  // content coordinates: the schematic's strokes and texts, the shunt
  // symbols shown across the port, and the Cp captions and box.
  std::vector<QRectF> ValueTextObstacles(bool sixElement) const;

  struct ValueText {
    QLabel* label;
    bool sixElement;
    QPoint designPlace;  // pixels
  };
  std::vector<ValueText> valueTexts_;
  QWidget* picBalun6 = nullptr;
  QWidget* picBalun4 = nullptr;

  const QEvent* arrowPress_ = nullptr;
};
