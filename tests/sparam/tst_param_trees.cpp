#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "platform/open_file_dialog.h"
#include "platform/param_tree.h"
#include "sparam/frm_sparam.h"
#include "sparam/param_keys.h"
#include "sparam/ui_param_trees.h"
#include "support/analyser_controls.h"
#include "support/frame_harness.h"
#include "support/list_bar_keys.h"

namespace sp = rafton::sparam;
using namespace analyser_controls;
using rafton::platform::ParamNode;
using rafton::platform::ParamTree;

namespace {

const QByteArray kOnePort = "# MHz S MA R 50\n1000 0.5 -45\n2000 0.4 -90\n";
const QByteArray kTwoPort = "# GHz S RI R 50\n1 0.11 -0.12 0.21 -0.22 0.31 -0.32 0.41 -0.42\n"
                            "2 0.13 -0.14 0.23 -0.24 0.33 -0.34 0.43 -0.44\n";
const QByteArray kTwoPortNoise = "# GHz S MA R 50\n1 0.9 -45 5.0 150 0.02 60 0.6 -20\n"
                                 "2 0.8 -80 4.5 120 0.03 50 0.55 -35\n"
                                 "1 0.45 0.60 -170 0.20\n2 0.55 0.55 60 0.25\n";

// The display-type option that shows a tree.
int OptionOfTree(int tree) { return tree == sp::kFileTree ? 0 : tree + 1; }

}  // namespace

class ParamTreesTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmSparam* form = nullptr;
  std::unique_ptr<rafton::platform::OpenFileRecorder> files;
  QTemporaryDir temp;

  ParamNode& node(int tree, const std::string& key) { return SSTree(form, tree)->Find(key); }
  void click(int tree, const std::string& key) { SSTree(form, tree)->ClickNode(node(tree, key)); }
  void showTree(int tree) { optDisplay(form, OptionOfTree(tree))->setChecked(true); }
  void load(int n, const QString& name, const QByteArray& text) {
    const QString path = temp.path() + "/" + name;
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    files->QueueAnswer(path.toStdString());
    form->DispatchToolCommand(n == 1 ? "id_OpenDataFile1" : QString("ID_OpenDataFile%1").arg(n));
    QCOMPARE(form->Slots().DataSets[n].Loaded, sp::kFlagTrue);
  }
  // Keys of the leaves of trees 0 ... 4 that are disabled.
  std::vector<std::string> disabledLeaves() {
    std::vector<std::string> keys;
    for (int t = 0; t < sp::kFileTree; ++t)
      for (int p = 1; p <= SSTree(form, t)->Count(); ++p)
        if (!SSTree(form, t)->At(p).Enabled()) keys.push_back(std::to_string(t) + " " + SSTree(form, t)->At(p).Key());
    return keys;
  }
  bool offsetGrey() const {
    return !txtOffset(form)->isEnabled() &&
           txtOffset(form)->palette().color(QPalette::Base) == QColor(200, 200, 200);
  }

 private slots:
  void init() {
    Start(QSize(1000, 720));
    files = std::make_unique<rafton::platform::OpenFileRecorder>();
    form = Open<frmSparam>(kAnalyserKey, "frmSparam");
    QVERIFY(form);
    ui->Clear();
  }
  void cleanup() {
    form = nullptr;
    rafton::DevMode = false;
    Stop();
    files.reset();
  }

  void sixTreesAreBuiltWithTheirNodes() {
    const int counts[sp::kNumTrees] = {40, 43, 13, 13, 9, 8};
    for (int t = 0; t < sp::kNumTrees; ++t) {
      ParamTree& tree = *SSTree(form, t);
      QCOMPARE(tree.objectName(), QString("SSTree(%1)").arg(t));
      QCOMPARE(tree.Count(), counts[t]);
      QCOMPARE(tree.At(1).Key(), std::string("key Dummy Node"));
      QCOMPARE(tree.At(1).Text(), std::string("Select Parameters to Display:"));
      int position = 1 + static_cast<int>(sp::TreeLayout(t).groups.size());
      for (const sp::ParamGroup& g : sp::TreeLayout(t).groups) {
        const ParamNode& group = tree.Find(g.key);
        QCOMPARE(group.Text(), g.text);
        QVERIFY(group.Bold() && group.Expanded() && group.Enabled());
        QCOMPARE(sp::NodeDepth(&group), 2);
        for (const std::string& key : g.leafKeys) {
          const ParamNode& leaf = tree.At(++position);
          QCOMPARE(leaf.Key(), key);
          QCOMPARE(leaf.Parent(), &group);
          QCOMPARE(leaf.CheckValue(), sp::kUnchecked);
          QVERIFY(leaf.Enabled() && !leaf.Bold());
          QCOMPARE(form->GetIndentation(&leaf), 3);
        }
      }
      QCOMPARE(position, counts[t]);
      QCOMPARE(tree.isHidden(), t != sp::kSmithTree);
    }
    QCOMPARE(form->GetIndentation(&node(0, "key Dummy Node")), 1);
    QCOMPARE(form->GetIndentation(nullptr), 0);
    QCOMPARE(node(1, "2key Cascade").Text(), std::string("Cascade S21\t(dB)"));
    QCOMPARE(node(5, "2key TData Set #4").Text(), std::string("Data Set #4"));
  }

  void leafClicksToggleAndRootOrGroupClicksDoNothing() {
    showTree(sp::kRectangularTree);
    QVERIFY(txtOffset(form)->isEnabled());
    click(1, "key Dummy Node");
    click(1, "key Gain");
    for (int p = 1; p <= SSTree(form, 1)->Count(); ++p) QCOMPARE(SSTree(form, 1)->At(p).CheckValue(), 1);

    click(1, "2key GMAG");
    QCOMPARE(node(1, "2key GMAG").CheckValue(), sp::kChecked);
    QCOMPARE(form->Trees().SelectedKeys(1), std::vector<std::string>{"2key GMAG"});
    // Nothing passes up or down, nor to the same key of another tree.
    QCOMPARE(node(1, "key Gain").CheckValue(), 1);
    QCOMPARE(node(0, "2key GMAG").CheckValue(), 1);
    click(1, "2key GMAG");
    QCOMPARE(node(1, "2key GMAG").CheckValue(), sp::kUnchecked);

    // A disabled leaf the tree reports is toggled all the same; it is not
    // selected while disabled, and counts with its tick when enabled again.
    node(1, "2key K").SetEnabled(false);
    click(1, "2key K");
    QCOMPARE(node(1, "2key K").CheckValue(), sp::kChecked);
    QVERIFY(form->Trees().SelectedKeys(1).empty());
    node(1, "2key K").SetEnabled(true);
    QCOMPARE(form->Trees().SelectedKeys(1), std::vector<std::string>{"2key K"});
  }

  void offsetBoxFollowsCascadeOnEveryLeafClick() {
    showTree(sp::kRectangularTree);
    click(1, "2key Cascade");
    QVERIFY(offsetGrey());
    click(1, "key Cascade");  // a group click applies nothing
    QVERIFY(offsetGrey());
    click(1, "2key Cascade");
    QVERIFY(txtOffset(form)->isEnabled());
    QCOMPARE(txtOffset(form)->palette().color(QPalette::Base), QColor(Qt::white));

    // Cascade ticked again, then a leaf of another tree applies the rule.
    click(1, "2key Cascade");
    showTree(sp::kSmithTree);
    txtOffset(form)->setEnabled(true);
    click(2, "1key S11");
    QVERIFY(offsetGrey());

    // Deselect All unticks Cascade but leaves the box as it was.
    showTree(sp::kRectangularTree);
    txtOffset(form)->setEnabled(false);
    QTest::mouseClick(cmdDeselect(form), Qt::LeftButton);
    QCOMPARE(node(1, "2key Cascade").CheckValue(), sp::kUnchecked);
    QVERIFY(!txtOffset(form)->isEnabled());
  }

  void fileViewLeavesAreOneChoiceAndShowTheFile() {
    load(3, "three.s1p", kOnePort);
    showTree(sp::kFileTree);
    QVERIFY(node(5, "2key TData Set #3").Enabled());
    QVERIFY(!node(5, "2key TData Set #1").Enabled());
    QCOMPARE(node(5, "2key TData Set #3").Text(), std::string("File #3:  three.s1p"));

    click(5, "2key TData Set #1");  // not loaded: ticked, nothing shown
    QCOMPARE(node(5, "2key TData Set #1").CheckValue(), sp::kChecked);
    QVERIFY(ViewerText(form).isEmpty());

    click(5, "2key TData Set #3");
    QCOMPARE(node(5, "2key TData Set #3").CheckValue(), sp::kChecked);
    QCOMPARE(node(5, "2key TData Set #1").CheckValue(), sp::kUnchecked);
    QCOMPARE(ViewerText(form).toUtf8(), kOnePort);

    rtbFileViewer(form)->clear();
    click(5, "2key TData Set #3");  // unticked, shown again
    QCOMPARE(node(5, "2key TData Set #3").CheckValue(), sp::kUnchecked);
    QCOMPARE(ViewerText(form).toUtf8(), kOnePort);

    // Deselect All with the file view: the viewer keeps its text, the other
    // trees their ticks.
    click(5, "2key TData Set #3");
    node(2, "1key S11").SetCheckValue(sp::kChecked);
    form->cmdDeselect_Click();
    for (int n = 1; n <= 6; ++n) QCOMPARE(node(5, sp::FileViewKey(n)).CheckValue(), sp::kUnchecked);
    QCOMPARE(node(2, "1key S11").CheckValue(), sp::kChecked);
    QCOMPARE(ViewerText(form).toUtf8(), kOnePort);
  }

  void dataSetBoxesEnableTheLeavesTheCheckedSetsCanSupply() {
    // Before any box has changed every leaf is enabled.
    QVERIFY(disabledLeaves().empty());

    load(1, "two.s2p", kTwoPortNoise);
    load(2, "plain.s2p", kTwoPort);
    load(3, "one.s1p", kOnePort);
    // All three checked, a one-port set among them. (The load itself ends by
    // enabling the gain differences of the loaded sets; the next box change
    // applies the rule to them.)
    chkDataSets(form, 2)->setChecked(false);
    chkDataSets(form, 2)->setChecked(true);
    QCOMPARE(form->OnePortChecked(), sp::kFlagTrue);
    for (int t = 0; t < sp::kFileTree; ++t)
      for (int p = 1; p <= SSTree(form, t)->Count(); ++p) {
        const ParamNode& n = SSTree(form, t)->At(p);
        QCOMPARE(n.Enabled(), !sp::NeedsTwoPort(n.Key()));
      }
    QVERIFY(!node(1, "2key GtDiff1").Enabled());

    // Two-port sets, one without noise: exactly the noise leaves are off.
    chkDataSets(form, 3)->setChecked(false);
    QCOMPARE(form->OnePortChecked(), sp::kFlagFalse);
    QCOMPARE(form->AllNoiseChecked(), sp::kFlagFalse);
    const std::vector<std::string> noise = {
        "0 2key NnFopt", "0 2key NnF Zo", "0 2key Onrn", "0 2key OnRn",      "1 2key NnFopt",
        "1 2key NnF Zo", "1 2key Onrn",   "1 2key OnRn", "2 2key SnGamma Opt", "3 2key SnGamma Opt",
        "4 2key CnNoise Circles"};
    QCOMPARE(disabledLeaves(), noise);

    // Only the noisy set: everything again, the gain differences included,
    // which the load had disabled for the sets missing from slots 4 to 6.
    chkDataSets(form, 2)->setChecked(false);
    QVERIFY(disabledLeaves().empty());
    // No box checked at all.
    chkDataSets(form, 1)->setChecked(false);
    QCOMPARE(form->AllNoiseChecked(), sp::kFlagTrue);
    QVERIFY(disabledLeaves().empty());
    // The file view is never touched by the rule.
    QVERIFY(!node(5, "2key TData Set #6").Enabled());
  }

  void disabledLeafKeepsItsTickAndCalculateSkipsIt() {
    load(1, "two.s2p", kTwoPort);
    click(2, "2key S22");
    click(2, "1key S11");
    load(2, "one.s1p", kOnePort);
    QVERIFY(!node(2, "2key S22").Enabled());
    QCOMPARE(node(2, "2key S22").CheckValue(), sp::kChecked);
    QCOMPARE(form->Trees().SelectedKeys(2), std::vector<std::string>{"1key S11"});
    chkDataSets(form, 2)->setChecked(false);
    QCOMPARE(form->Trees().SelectedKeys(2), (std::vector<std::string>{"1key S11", "2key S22"}));
  }

  void showingATreeReopensItsListedGroupsOnly() {
    showTree(sp::kRectangularTree);
    for (const char* g : {"key Cascade", "key Group Delay", "key Gain"}) node(1, g).SetExpanded(false);
    showTree(sp::kSmithTree);
    node(2, "key Differential Port").SetExpanded(false);
    node(2, "key Noise").SetExpanded(false);
    showTree(sp::kRectangularTree);
    QVERIFY(!node(1, "key Cascade").Expanded() && !node(1, "key Group Delay").Expanded());
    QVERIFY(node(1, "key Gain").Expanded());
    showTree(sp::kSmithTree);
    QVERIFY(!node(2, "key Differential Port").Expanded() && node(2, "key Noise").Expanded());

    // Ticks stay with their own tree.
    click(2, "1key S11");
    showTree(sp::kPolarTree);
    QCOMPARE(node(3, "1key S11").CheckValue(), sp::kUnchecked);
    showTree(sp::kSmithTree);
    QCOMPARE(node(2, "1key S11").CheckValue(), sp::kChecked);

    // A name outside the six leaves the visible tree.
    form->ShowParameterTree("smith");
    form->ShowParameterTree("");
    QVERIFY(form->Trees().IsVisible(sp::kSmithTree));
    for (int t = 0; t < sp::kNumTrees; ++t) QCOMPARE(SSTree(form, t)->isHidden(), t != sp::kSmithTree);
  }

  void aMissingKeyIsCaughtAndShownOnlyInDeveloperMode() {
    std::array<ParamTree*, sp::kNumTrees> trees{};
    std::vector<std::unique_ptr<ParamTree>> owned;
    for (auto& t : trees) {
      owned.push_back(std::make_unique<ParamTree>());
      t = owned.back().get();
    }
    sp::SnpSlots snp;
    sp::ParamTreeSet set(trees, &snp);
    // A tabular tree whose gain group has another key.
    sp::ParamTreeLayout odd = sp::TreeLayout(sp::kTabularTree);
    odd.groups[1].key = "key Gains";
    rafton::DevMode = true;
    set.BuildTree(sp::kTabularTree, odd);
    set.BuildTree(sp::kFileTree, sp::TreeLayout(sp::kFileTree));
    QVERIFY(ui->boxes().empty());
    set.ShowParameterTree("Text");
    QVERIFY(!trees[sp::kFileTree]->isHidden());

    // Showing it stops at the group it lacks, before any tree changes its
    // visibility.
    set.ShowParameterTree("Tabular");
    QCOMPARE(ui->boxes().size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(ui->boxes().back().text), QString("Error SP29 - 35601  Element not found"));
    QVERIFY(!trees[sp::kFileTree]->isHidden() && trees[0]->isHidden());

    // A builder run on a built tree fails at its root and adds nothing.
    set.BuildTree(sp::kFileTree, sp::TreeLayout(sp::kFileTree));
    QCOMPARE(QString::fromStdString(ui->boxes().back().text),
             QString("Error SP36 - 35602  Key is not unique in collection"));
    QCOMPARE(trees[sp::kFileTree]->Count(), 8);

    rafton::DevMode = false;
    ui->Clear();
    set.ShowParameterTree("Tabular");
    set.BuildTree(sp::kTabularTree, odd);
    QVERIFY(ui->boxes().empty());
    // A key a tree lacks reads as no node and is written nowhere.
    QCOMPARE(set.CheckValue(sp::kFileTree, "2key Cascade"), 0);
    set.SetCheckValue(sp::kFileTree, "2key Cascade", sp::kChecked);
    QVERIFY(set.SelectedKeys(sp::kFileTree).empty());
  }

  void screenshotWithATreeShown() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("RAFTON_SCREENSHOT_DIR unset");
    load(1, "lna.s2p", kTwoPortNoise);
    load(2, "one.s1p", kOnePort);
    showTree(sp::kRectangularTree);
    click(1, "2key Cascade");
    click(1, "2key GMAG");
    form->grab().save(dir + "/analyser_tree.png");
  }
};

QTEST_MAIN(ParamTreesTest)
#include "tst_param_trees.moc"
