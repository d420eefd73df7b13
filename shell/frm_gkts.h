#pragma once

#include "shell/ui_gkts_page.h"

// The reliability tutorial, read in the order 1, 2, 3, 5 (there is no page
// 4): the guild's welcome and bylaws, how semiconductors fail along their
// life curve, designing for reliability, and avoiding premature failures.

class frmGKTS1 : public GktsPage {
  Q_OBJECT

 public:
  explicit frmGKTS1(QWidget* parent = nullptr);
};

class frmGKTS2 : public GktsPage {
  Q_OBJECT

 public:
  explicit frmGKTS2(QWidget* parent = nullptr);
};

class frmGKTS3 : public GktsPage {
  Q_OBJECT

 public:
  explicit frmGKTS3(QWidget* parent = nullptr);
};

class frmGKTS5 : public GktsPage {
  Q_OBJECT

 public:
  explicit frmGKTS5(QWidget* parent = nullptr);
};
