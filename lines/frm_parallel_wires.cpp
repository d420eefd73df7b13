#include "lines/frm_parallel_wires.h"

#include <QLabel>

#include "lines/parallel_wire_model.h"
#include "lines/ui_wire_pictures.h"

frmParallelWires::frmParallelWires(QWidget* parent)
    : CoaxFamilyForm(rafton::lines::parallel_wire::Line(), &rafton::lines::PaintParallelWires, "100", "15",
                     parent,
                     &rafton::lines::ParallelWiresBoxes) {
  // The only window of the family whose title is not its caption.
  if (auto* title = findChild<QLabel*>("lblTitle")) title->setText("Parallel Wire Line");
}
