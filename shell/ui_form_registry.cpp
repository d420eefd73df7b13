/*
 * Maps form names to the means of creating their windows, so that a window can be opened from a
 * plain string. RegisterAllForms fills the map, Entry supplies the factory for each window class,
 * and FindFormEntry looks a name up. The entries hold factories rather than windows, so
 * registering builds nothing. RegisterAllForms has to run before lookups can succeed, and the
 * names are the link to the list bar's table and to the tutorial's page list.
 */
#include "shell/ui_form_registry.h"

#include <QMap>

#include "cascade/frm_vuvez_over.h"
#include "bias/frm_fet_bias.h"
#include "bias/frm_bjt_bias.h"
#include "bias/frm_rfic_bias.h"
#include "devices/frm_amp_efficiency.h"
#include "devices/frm_device_thermal.h"
#include "devices/frm_schottky_detector.h"
#include "lines/frm_cpw.h"
#include "lines/frm_microstrip.h"
#include "lines/frm_stripline.h"
#include "lines/frm_rnd_coax.h"
#include "lines/frm_sqr_coax.h"
#include "lines/frm_slab_line.h"
#include "lines/frm_trough_line.h"
#include "lines/frm_parallel_wires.h"
#include "lines/frm_wire_over_ground.h"
#include "shell/frm_about.h"
#include "shell/frm_carvell_ostrand.h"
#include "shell/frm_credits.h"
#include "shell/frm_gkts.h"
#include "shell/frm_info.h"
#include "shell/frm_license_tx.h"
#include "shell/frm_main_menu.h"
#include "shell/frm_preferences.h"
#include "shell/frm_raftoninfo.h"
#include "sparam/frm_sparam.h"
#include "signal/frm_reflection.h"
#include "tools/frm_complex_math.h"
#include "signal/frm_intercept_point.h"
#include "signal/frm_mixer_spur.h"
#include "signal/frm_balun.h"
#include "tools/frm_constants.h"
#include "tools/frm_std_values.h"

namespace rafton::shell {

namespace {

// The one map behind the functions below, created on first use so that it does not depend on the
// order in which static objects are initialised. It has no lock, so calls from several threads
// would need one.
QMap<QString, FormEntry>& Registry() {
  static QMap<QString, FormEntry> registry;
  return registry;
}

// Wraps a window class in a factory. Form needs a constructor callable without arguments and must
// derive from QWidget. Each call of create makes a new window without a parent, which the caller
// has to take over.
template <class Form>
FormEntry Entry(FormKind kind) {
  return FormEntry{[] { return static_cast<QWidget*>(new Form()); }, kind};
}

}  // namespace

// Registering a name again replaces its earlier entry, kind included.
void RegisterForm(const QString& formName, FormEntry entry) { Registry().insert(formName, std::move(entry)); }

// Removing a name that is not registered does nothing.
void UnregisterForm(const QString& formName) { Registry().remove(formName); }

// The name must match exactly, case included; an unknown one gives nullptr. The pointer leads into
// the map, so use it at once and do not keep it across a later RegisterForm or UnregisterForm.
const FormEntry* FindFormEntry(const QString& formName) {
  const auto it = Registry().constFind(formName);
  return it == Registry().constEnd() ? nullptr : &it.value();
}

// Running this again restores entries that were withdrawn, since insertion overwrites or adds by
// name. A name here has to be spelled as in ListBarItemDef::formName: the item Passive-Microstrip
// carries frmMicrostrip, which finds the entry below that builds the window. The compiler checks
// the class but not the string, so a misspelled name shows up only as a failed lookup.
void RegisterAllForms() {
  // Each window joins this list when it is built.
  RegisterForm("frmMainMenu", Entry<frmMainMenu>(FormKind::MaximisedChild));
  RegisterForm("frmMicrostrip", Entry<frmMicrostrip>(FormKind::MaximisedChild));
  RegisterForm("frmCPW", Entry<frmCPW>(FormKind::MaximisedChild));
  RegisterForm("frmStripline", Entry<frmStripline>(FormKind::MaximisedChild));
  RegisterForm("frmRndCoax", Entry<frmRndCoax>(FormKind::MaximisedChild));
  RegisterForm("frmSqrCoax", Entry<frmSqrCoax>(FormKind::MaximisedChild));
  RegisterForm("frmSlabLine", Entry<frmSlabLine>(FormKind::MaximisedChild));
  RegisterForm("frmTroughLine", Entry<frmTroughLine>(FormKind::MaximisedChild));
  RegisterForm("frmParallelWires", Entry<frmParallelWires>(FormKind::MaximisedChild));
  RegisterForm("frmWireOverGround", Entry<frmWireOverGround>(FormKind::MaximisedChild));
  RegisterForm("frmVuvezOver", Entry<frmVuvezOver>(FormKind::MaximisedChild));
  RegisterForm("frmIP3", Entry<frmIP3>(FormKind::MaximisedChild));
  RegisterForm("frmMixerSpur", Entry<frmMixerSpur>(FormKind::MaximisedChild));
  RegisterForm("frmDeviceThermal", Entry<frmDeviceThermal>(FormKind::MaximisedChild));
  RegisterForm("frmSmallSigDet", Entry<frmSmallSigDet>(FormKind::MaximisedChild));
  RegisterForm("frmLargeSigDet", Entry<frmLargeSigDet>(FormKind::MaximisedChild));
  RegisterForm("frmReflectionCalc", Entry<frmReflectionCalc>(FormKind::MaximisedChild));
  RegisterForm("frmVBias", Entry<frmVBias>(FormKind::MaximisedChild));
  RegisterForm("frmIBias", Entry<frmIBias>(FormKind::MaximisedChild));
  RegisterForm("frmFETbias", Entry<frmFETbias>(FormKind::MaximisedChild));
  RegisterForm("frmBJTBias1", Entry<frmBJTBias1>(FormKind::MaximisedChild));
  RegisterForm("frmBJTBias2", Entry<frmBJTBias2>(FormKind::MaximisedChild));
  RegisterForm("frmBJTBias3", Entry<frmBJTBias3>(FormKind::MaximisedChild));
  RegisterForm("frmBJTBias4", Entry<frmBJTBias4>(FormKind::MaximisedChild));
  RegisterForm("frmBJTBias5", Entry<frmBJTBias5>(FormKind::MaximisedChild));
  RegisterForm("frmAmplifierEfficiency", Entry<frmAmplifierEfficiency>(FormKind::MaximisedChild));
  RegisterForm("frmBalun", Entry<frmBalun>(FormKind::MaximisedChild));
  // These windows stand beside the frame rather than inside it, hence TopLevel; no list-bar item
  // names them.
  RegisterForm("frmPreferences", Entry<frmPreferences>(FormKind::TopLevel));
  RegisterForm("frmAbout", Entry<frmAbout>(FormKind::TopLevel));
  RegisterForm("frmCredits", Entry<frmCredits>(FormKind::TopLevel));
  RegisterForm("frmInfo", Entry<frmInfo>(FormKind::TopLevel));
  RegisterForm("frmLicenseTX", Entry<frmLicenseTX>(FormKind::TopLevel));
  RegisterForm("frmRaftoninfo", Entry<frmRaftoninfo>(FormKind::MaximisedChild));
  RegisterForm("frmCarvellOstrand", Entry<frmCarvellOstrand>(FormKind::MaximisedChild));
  // The list bar names only the first tutorial page. The other three are registered because
  // GktsPage::ShowOnly loads them by the names in PageNames.
  RegisterForm("frmGKTS1", Entry<frmGKTS1>(FormKind::MaximisedChild));
  RegisterForm("frmGKTS2", Entry<frmGKTS2>(FormKind::MaximisedChild));
  RegisterForm("frmGKTS3", Entry<frmGKTS3>(FormKind::MaximisedChild));
  RegisterForm("frmGKTS5", Entry<frmGKTS5>(FormKind::MaximisedChild));
  RegisterForm("frmStdValues", Entry<frmStdValues>(FormKind::MaximisedChild));
  RegisterForm("frmConstants", Entry<frmConstants>(FormKind::MaximisedChild));
  RegisterForm("frmSparam", Entry<frmSparam>(FormKind::MaximisedChild));
  RegisterForm("frmComplexMath", Entry<frmComplexMath>(FormKind::MaximisedChild));
}

}  // namespace rafton::shell
