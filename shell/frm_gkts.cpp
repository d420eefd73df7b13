/*
 * Builds the four pages of an illustrated text, each wholly in its constructor. Running text goes
 * into columns: Column gives a layout at a twip rectangle, and the headings and paragraphs are
 * made as children of the widget that layout belongs to. Drawings and the labels over or under
 * them are instead placed by hand on Content(), so their coordinates must be kept clear of the
 * columns. The pages do not refer to one another here, and after construction only the drawings
 * have code of their own to run, when they repaint.
 */
#include "shell/frm_gkts.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/twips.h"
#include "shell/ui_page_artwork.h"

using rafton::platform::TwipsToPixels;

namespace {

// A drawing placed at its design rectangle.
class Drawing : public QWidget {
 public:
  using Painter = void (*)(QPainter&, const QRect&);
  // The painter is a plain function pointer, so it cannot carry state, and it must not be null
  // because paintEvent calls it without a test.
  Drawing(const QString& name, Painter painter, QWidget* parent) : QWidget(parent), painter_(painter) {
    setObjectName(name);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The rectangle is in the widget's own coordinates, starting at 0,0, so a painter need not
    // know where on the page it stands.
    painter_(p, rect());
  }

 private:
  Painter painter_;
};

// Takes a rectangle in twips relative to the parent, which owns the new widget; the returned
// pointer is only for further setup and must not be deleted while the parent still owns it.
Drawing* PlaceDrawing(const QString& name, Drawing::Painter painter, QWidget* parent, int left, int top, int width,
                      int height) {
  auto* drawing = new Drawing(name, painter, parent);
  drawing->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
  return drawing;
}

// The text column of a page, below its drawings, above the buttons.
constexpr int kLeft = 480;
// In pixels the column starts at 32 and is 680 wide, so its right edge is at 712.
constexpr int kWidth = 10200;

}  // namespace

frmGKTS1::frmGKTS1(QWidget* parent) : GktsPage("frmGKTS1", parent) {
  // This page alone sets its own text sizes and spacing. They are assigned first so that they are
  // in place when the column and its text are built.
  headingPoints_ = 11.5;
  textPoints_ = 8.5;
  columnSpacing_ = 5;
  PlaceDrawing("imgBanner", rafton::shell::PaintGuildBanner, Content(), 3330, 315, 4650, 1410);
  // The banner ends at 1725 twips (pixel 115) and the column begins at 1800 (pixel 120). Moving
  // either one means checking this gap.
  QVBoxLayout* column = Column(kLeft, 1800, kWidth, 4620);
  // The column must already be installed on a widget, since a layout without one has no parent
  // widget to give the labels.
  QWidget* holder = column->parentWidget();
  column->addWidget(Heading("Welcome!", holder));
  column->addWidget(Paragraph(
      "Welcome to the Guild for the Kind Treatment of Semiconductors. Whoever reads this screen is hereby granted "
      "honorary membership in The Guild, with all the duties that come with it.",
      holder));
  // Layout spacing is in pixels, not twips.
  column->addSpacing(3);
  column->addWidget(Heading("Organizational Objective:", holder));
  column->addWidget(Paragraph(
      "The GKTS is a virtual organisation devoted to the longevity and quality of life of semiconductors. It works "
      "through information, education and the sharing of best design practices among its members.",
      holder));
  column->addSpacing(3);
  column->addWidget(Heading("Bylaws:", holder));
  // Adjacent string literals join into one, so only the commas separate the bylaws; dropping one
  // would merge two of them into a single paragraph.
  for (const char* bylaw :
       {"1. The semiconductor's Absolute Maximum ratings are observed at all times.",
        "2. Reliability is considered to be a design objective.",
        "3. Members will not subject semiconductors under their care to temperatures in excess of safe limits for "
        "storage, assembly, and operation.",
        "4. Junction/channel temperatures will be limited as set forth in the manufacturer's Reliability Data "
        "commensurate with reliability goals.",
        "5. Members will protect their semiconductors from excessive mechanical stress and harsh environmental "
        "conditions.",
        "6. Members will protect semiconductors from excessive electrical stress due to inadvertent exposure to high "
        "levels of RF, ESD or other transients."}) {
    QLabel* line = Paragraph(bylaw, holder);
    // Indents the bylaw by 14 pixels, including lines after the first.
    line->setContentsMargins(14, 0, 0, 0);
    column->addWidget(line);
  }
  // The stretch takes up the height left over, so the text stays together at the top instead of
  // spreading over the column.
  column->addStretch(1);
}

// Stacks three bands by fixed positions: the introduction down to pixel 162, the figure from 166
// to 304 with its names below it to 337, and two text columns from 344. A longer introduction does
// not push the figure down.
frmGKTS2::frmGKTS2(QWidget* parent) : GktsPage("frmGKTS2", parent) {
  QVBoxLayout* intro = Column(kLeft, 330, kWidth, 2100);
  QWidget* holder = intro->parentWidget();
  intro->addWidget(Heading("How Do Semiconductors Fail?", holder));
  intro->addWidget(Paragraph(
      "Plotted against time, the failure rate of a population of semiconductors follows a life curve with four "
      "regions, each with failures and causes of its own. Regions 2 to 4 make up the traditional \"bathtub\" curve "
      "of Infant Mortality, Useful Life and Wearout; in front of them we add a region of Premature Failures.",
      holder));
  intro->addStretch(1);

  // The figure, with the region numbers over it and the names below.
  const int figLeft = 2205, figTop = 2490, figWidth = 5340, figHeight = 2070;
  // Created before the number labels, so that these, as later siblings, lie above it.
  PlaceDrawing("imgLifeCurve", rafton::shell::PaintLifeCurve, Content(), figLeft, figTop, figWidth, figHeight);
  // Holds fractions of the plot's width. Four regions need five bounds, and the loop below reads
  // entries 0 to 4.
  const double* bounds = rafton::shell::LifeCurveRegionBounds();
  // The plot inside the figure leaves a margin for the axis text.
  const int plotLeft = TwipsToPixels(figLeft) + 22;
  // The figure starts at pixel 147 and is 356 wide, so the plot starts at 169, is 326 wide and
  // leaves 8 pixels at the right. These margins have to agree with those inside the drawing, or
  // the labels drift off their regions.
  const int plotWidth = TwipsToPixels(figWidth) - 30;
  const char* names[] = {"Premature Failure", "Infant Mortality", "Useful Life", "Wearout"};
  QFont numberFont("DejaVu Serif");
  numberFont.setPointSizeF(11);
  numberFont.setBold(true);
  for (int i = 0; i < 4; ++i) {
    // A bound of 0.5 would give 169 + 163 = 332. The end of one region and the start of the next
    // come from the same bound and the same sum, so no gap can open between them.
    const int x0 = plotLeft + static_cast<int>(bounds[i] * plotWidth);
    const int x1 = plotLeft + static_cast<int>(bounds[i + 1] * plotWidth);
    auto* number = new QLabel(QString::number(i + 1), Content());
    number->setObjectName(QString("lblRegion%1").arg(i + 1));
    number->setFont(numberFont);
    number->setAlignment(Qt::AlignCenter);
    number->setStyleSheet("color: #60341a; background: transparent;");
    number->setGeometry(x0, TwipsToPixels(figTop) + 12, x1 - x0, 20);
    QLabel* name = Paragraph(names[i], Content());
    name->setObjectName(QString("lblRegionName%1").arg(i + 1));
    name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Starts from the paragraph's own font, so only the size and weight differ from the body text.
    QFont small = name->font();
    small.setPointSizeF(7.5);
    small.setBold(true);
    name->setFont(small);
    // The box reaches 4 pixels past the region on both sides to give a name more room than its
    // region has; neighbouring boxes therefore overlap by 8 pixels.
    name->setGeometry(x0 - 4, TwipsToPixels(figTop + figHeight) + 3, x1 - x0 + 8, 30);
  }

  // Splits the full column in two: the left half runs from 480 to 5430 twips and the right one
  // from 5730 to 10680, with a gap of 300 twips (20 pixels) and the same outer edges as the
  // introduction.
  QVBoxLayout* left = Column(kLeft, 5160, kWidth / 2 - 150, 1300);
  left->addWidget(Paragraph(
      "Failures from inadvertent electrical, thermal, mechanical or environmental "
      "overstress. They can strike at any point in a device's life, and good design practice with safe handling, "
      "assembly and test prevents most of them.",
      left->parentWidget(), "Region 1, Premature Failure:"));
  left->addStretch(1);
  QVBoxLayout* right = Column(kLeft + kWidth / 2 + 150, 5160, kWidth / 2 - 150, 1300);
  right->addWidget(Paragraph(
      "Early failures from impurities in the semiconductor materials, metals, "
      "insulators or protective coatings, or from mechanical, assembly or test damage. They fall off quickly as the "
      "failure rate settles into the useful-life period.",
      right->parentWidget(), "Region 2, Infant Mortality:"));
  right->addStretch(1);
}

// Carries on with regions 3 and 4 of the curve on the page before; their titles repeat the names
// under that figure and should change together with them.
frmGKTS3::frmGKTS3(QWidget* parent) : GktsPage("frmGKTS3", parent) {
  QVBoxLayout* column = Column(kLeft, 330, kWidth, 6060);
  QWidget* holder = column->parentWidget();
  column->addWidget(Heading("How Do Semiconductors Fail? (con't)", holder));
  column->addWidget(Paragraph(
      "The failures of this long middle period are related to stress and come at a low, "
      "nearly constant rate. Their main causes are temperature and electrical stress; temperature cycling, "
      "humidity, mechanical shock and vibration are secondary causes.",
      holder, "Region 3, Useful Life:"));
  column->addWidget(Paragraph(
      "Towards the end of life the failure rate rises again as long-term effects take their "
      "toll: electromigration, insulation breakdown, corrosion, oxidation, work hardening and fracture of leads "
      "embedded in plastic packages, and others.",
      holder, "Region 4, Wearout:"));
  // A wider gap here sets the new topic apart from the end of the region descriptions.
  column->addSpacing(8);
  column->addWidget(Heading("Designing For Reliability", holder));
  column->addWidget(Paragraph(
      "Designing for reliability concentrates on the premature-failure and useful-life regions, for that is where "
      "the circuit designer has the most influence on how long a device lives.",
      holder));
  // The tool's name is quoted as fixed text, so renaming the tool means changing this sentence as
  // well.
  column->addWidget(Paragraph(
      "Useful-life failures occur at random, and their rate follows an exponential relation between time and "
      "temperature. Semiconductor manufacturers publish the mean time to failure (MTTF) against junction or channel "
      "temperature in their reliability data sheets. Used with Rafton's \"Device Thermal Calculator\", these data "
      "let you design equipment for a predictable life.",
      holder));
  column->addWidget(Paragraph(
      "A device that dissipates much power needs a path of low thermal resistance to carry its heat away. On a "
      "printed circuit board that path comes from several ground vias close to the device's ground leads, from "
      "thicker conductor metal and from heavier plating in the vias.",
      holder));
  column->addStretch(1);
}

frmGKTS5::frmGKTS5(QWidget* parent) : GktsPage("frmGKTS5", parent) {
  // The column stops at 6030 twips (pixel 402) to leave room for the closing line, which starts at
  // pixel 406.
  QVBoxLayout* column = Column(kLeft, 330, kWidth, 5700);
  QWidget* holder = column->parentWidget();
  column->addWidget(Heading("Avoiding Premature Failures", holder));
  // The last argument names the paragraph's subject, and the body is worded to follow it: "These
  // are the limits" refers back to the ratings named there.
  column->addWidget(Paragraph(
      "These are the limits beyond which an immediate, catastrophic failure can occur. They are "
      "meant to be applied one at a time: a device held at two or more of them at once may not survive.",
      holder, "Absolute Maximum Ratings."));
  column->addWidget(Paragraph(
      "Time the transmit-receive switching break-before-make, so that the "
      "low-noise amplifier never sees transmit power, and choose switches with enough isolation to keep the "
      "transmitter's leakage into the low-noise amplifier within its rating.",
      holder, "RF input power."));
  column->addWidget(Paragraph(
      "The voltage a device must survive is the sum of the RF and the DC voltage. Watch it above all in higher-power "
      "devices, where output power reflected from a mismatched load adds to the DC supply voltage.",
      holder, "Safe operating voltage."));
  column->addWidget(Paragraph(
      "An unstable amplifier that breaks into oscillation adds a high RF voltage to its DC supply and can destroy "
      "itself: make sure every stage is stable.",
      holder, "Stability."));
  column->addWidget(Paragraph(
      "ESD can overstress a device at any stage of storage, handling, assembly, test and use. "
      "Apply safeguards suited to the ESD class of your devices; a shunt RF choke at a receiver's front end, for "
      "example, protects low-noise amplifiers or transmit-receive switches.",
      holder, "Electrostatic discharge."));
  column->addStretch(1);

  // Its parent is the page's content and not the column's widget, so no layout moves it and it
  // needs a geometry of its own.
  QLabel* closing = Heading("This concludes today's meeting of The Guild", Content());
  closing->setObjectName("lblConclusion");
  QFont font = closing->font();
  font.setPointSizeF(9.5);
  font.setItalic(true);
  closing->setFont(font);
  closing->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The width comes to 10200 twips, the same as the column's, so the right-aligned text ends at
  // the column's right edge, pixel 712.
  closing->setGeometry(TwipsToPixels(kLeft), TwipsToPixels(6090), TwipsToPixels(kLeft + kWidth - 480), 22);
}
