// Small builders shared by the layouts of sweep's windows: frames that keep
// their place when hidden, borderless grouping frames, and the parts that
// windows 1 and 2 have alike (Help menu, guidance line, input file, count).
#pragma once

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include "platform/widgets/labels.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/window_fit.h"

namespace sweep::layout {

using platform::widgets::keep_place;

inline QGroupBox* frame(const QString& name, const QString& caption) {
  auto* box = new QGroupBox(caption);
  box->setObjectName(name);
  keep_place(box);
  return box;
}

// A frame that only groups its controls: no border, no margins.
inline QGroupBox* plain_frame(const QString& name) {
  auto* box = frame(name, QString());
  box->setFlat(true);
  box->setStyleSheet("QGroupBox { border: 0; margin: 0; padding: 0; }");
  return box;
}

// A frame laid behind the cells (row, column, rows, columns) of `grid`: its
// controls stay cells of the one grid, so that they line up with every row
// and column of it, and the frame groups them under its name.
inline void lay_behind(QGridLayout* grid, QGroupBox* box, int row, int column, int rows, int columns) {
  grid->addWidget(box, row, column, rows, columns);
  box->lower();
}

// Help > Contents (F1), Search, a separator and About, on `w`'s menu bar.
template <class Window>
void add_help_menu(Window& w) {
  using platform::widgets::menu_item;
  w.mnuHelp = platform::widgets::named_menu(w.menuBar(), "mnuHelp", "&Help");
  w.mnuContents = menu_item(w.mnuHelp, "mnuContents", "&Contents");
  w.mnuContents->setShortcut(QKeySequence(Qt::Key_F1));
  w.mnuSearch = menu_item(w.mnuHelp, "mnuSearch", "&Search for Help on...");
  w.mnubar = w.mnuHelp->addSeparator();
  w.mnubar->setObjectName("mnubar");
  w.mnuAbout = menu_item(w.mnuHelp, "mnuAbout", "&About Program SWEEP");
}

// The guidance line at the top of a window: room for two lines of text.
inline platform::widgets::Label* lead_caption(const QString& text) {
  auto* label = new platform::widgets::Label("lblLeadCaption", text);
  label->setWordWrap(true);
  label->setMinimumHeight(2 * label->fontMetrics().lineSpacing() + 4);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// fraInputInfo: the input file's name and title, side by side.
template <class Window>
QGroupBox* input_info_frame(Window& w) {
  using platform::widgets::FieldLabel;
  using platform::widgets::Label;
  w.fraInputInfo = frame("fraInputInfo", "Sweep Input File Information");
  w.lblInputFN = new Label("lblInputFN", "Name:");
  w.lblInputFileName = new FieldLabel("lblInputFileName", QString());
  w.lblInputFT = new Label("lblInputFT", "Title:");
  w.lblInputFileTitle = new FieldLabel("lblInputFileTitle", QString());
  auto* info = new QGridLayout(w.fraInputInfo);
  info->addWidget(w.lblInputFN, 0, 0);
  info->addWidget(w.lblInputFileName, 0, 1);
  info->addWidget(w.lblInputFT, 0, 2);
  info->addWidget(w.lblInputFileTitle, 0, 3);
  info->setColumnStretch(1, 1);
  info->setColumnStretch(3, 1);
  return w.fraInputInfo;
}

// fraNumbofVars: the number of variables of the input file.
template <class Window>
QGroupBox* variable_count_frame(Window& w) {
  w.fraNumbofVars = frame("fraNumbofVars", QString());
  w.lblNumbVars = new platform::widgets::Label("lblNumbVars", "Number of Variables:");
  w.lblNumbofVars = new platform::widgets::FieldLabel("lblNumbofVars", QString());
  auto* count = new QHBoxLayout(w.fraNumbofVars);
  count->addWidget(w.lblNumbVars);
  count->addWidget(w.lblNumbofVars, 1);
  return w.fraNumbofVars;
}

}  // namespace sweep::layout
