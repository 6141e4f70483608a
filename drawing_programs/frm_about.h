// frmAbout: the about box that contour and ellipse share: a fixed-size window
// with one OK button. Its designed caption is the program's ("CONTOUR Version "
// or "ELLIPSE Version ", trailing blank kept); a caller that wants the version
// in it appends it before showing the window.
#pragma once

#include <QDialog>
#include <QString>

#include "platform/widgets/controls.h"
#include "platform/widgets/labels.h"

namespace drawing_programs {

inline constexpr const char* kContourAboutCaption = "CONTOUR Version ";
inline constexpr const char* kEllipseAboutCaption = "ELLIPSE Version ";

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  // `caption`: the designed caption; `text`: the program's few lines.
  frmAbout(const QString& caption, const QString& text, QWidget* parent = nullptr);

  platform::widgets::Label* lblAbout;
  platform::widgets::CommandButton* cmdOK;

  // Unloads the window (the next showing starts from the designed caption).
  void cmdOK_Click();
};

}  // namespace drawing_programs
