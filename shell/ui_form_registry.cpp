#include "shell/ui_form_registry.h"

#include <QMap>

#include "shell/frm_main_menu.h"

namespace rafton::shell {

namespace {

QMap<QString, FormEntry>& Registry() {
  static QMap<QString, FormEntry> registry;
  return registry;
}

template <class Form>
FormEntry Entry(FormKind kind) {
  return FormEntry{[] { return static_cast<QWidget*>(new Form()); }, kind};
}

}  // namespace

void RegisterForm(const QString& formName, FormEntry entry) { Registry().insert(formName, std::move(entry)); }

const FormEntry* FindFormEntry(const QString& formName) {
  const auto it = Registry().constFind(formName);
  return it == Registry().constEnd() ? nullptr : &it.value();
}

void RegisterAllForms() {
  // Each window joins this list when it is built.
  RegisterForm("frmMainMenu", Entry<frmMainMenu>(FormKind::MaximisedChild));
}

}  // namespace rafton::shell
