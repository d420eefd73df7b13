#pragma once

#include <string>

// One status panel as a calculation leaves it: the runs of every subsystem
// fill these, and their windows light the panels from them.
namespace rafton {

struct PanelShown {
  bool visible = false;
  std::string text;
  std::string light;  // image-list key: "grn", "yel", "orn", "red"
};

// Shows a panel with its text and light.
inline void ShowPanel(PanelShown& panel, const std::string& text, const char* light) {
  panel.visible = true;
  panel.text = text;
  panel.light = light;
}

}  // namespace rafton
