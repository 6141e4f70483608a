#include "platform/qt_ui_service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/ambiguous_name.h"
#include "platform/file_names.h"
#include "platform/help_book.h"
#include "platform/help_window.h"

namespace platform {

namespace {

QString from_bytes(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Prompts keep the lone carriage returns of the original texts; a Qt label
// breaks lines only at "\n".
QString shown_text(const std::string& text) {
  QString shown = from_bytes(text);
  shown.replace("\r\n", "\n").replace('\r', '\n');
  return shown;
}

QMessageBox::Icon icon_of(int style) {
  switch (style & 0x70) {
    case mb::kCritical: return QMessageBox::Critical;
    case mb::kQuestion: return QMessageBox::Question;
    case mb::kExclamation: return QMessageBox::Warning;
    case mb::kInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

struct ButtonOfAnswer {
  int answer;
  QMessageBox::StandardButton button;
  const char* object_name;
};

constexpr ButtonOfAnswer kButtons[] = {
    {mb::kOk, QMessageBox::Ok, "okButton"},          {mb::kCancel, QMessageBox::Cancel, "cancelButton"},
    {mb::kAbort, QMessageBox::Abort, "abortButton"}, {mb::kRetry, QMessageBox::Retry, "retryButton"},
    {mb::kIgnore, QMessageBox::Ignore, "ignoreButton"}, {mb::kYes, QMessageBox::Yes, "yesButton"},
    {mb::kNo, QMessageBox::No, "noButton"},
};

const ButtonOfAnswer& button_of(int answer) {
  for (const ButtonOfAnswer& b : kButtons)
    if (b.answer == answer) return b;
  return kButtons[0];
}

// The patterns of one classic filter entry ("*.asc;*.bin") in Qt's form.
QString qt_patterns(const QString& classic) {
  QStringList patterns;
  for (QString pattern : classic.split(';', Qt::SkipEmptyParts)) {
    pattern = pattern.trimmed();
    if (pattern == "*.*") pattern = "*";
    if (!pattern.isEmpty()) patterns.append(pattern);
  }
  return patterns.isEmpty() ? QString("*") : patterns.join(' ');
}

// Qt takes a filter's patterns from the parentheses at its end, so a trailing
// "(*.x)" of the description is replaced by the patterns that really apply;
// parentheses without wildcards are part of the description.
QString qt_filter(QString description, const QString& patterns) {
  description = description.trimmed();
  if (description.endsWith(')')) {
    const qsizetype open = description.lastIndexOf('(');
    const QString inside = open < 0 ? QString() : description.mid(open);
    if (inside.contains('*') || inside.contains('?')) description = description.left(open).trimmed();
  }
  if (description.isEmpty()) description = patterns;
  return description + " (" + patterns + ")";
}

// The normal pointer over a box or dialog that asks the user something while
// the program is busy; the hourglass comes back when it closes.
class NormalPointer {
 public:
  explicit NormalPointer(bool busy) : active_(busy) {
    if (active_) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~NormalPointer() {
    if (active_) QGuiApplication::restoreOverrideCursor();
  }
  NormalPointer(const NormalPointer&) = delete;
  NormalPointer& operator=(const NormalPointer&) = delete;

 private:
  bool active_;
};

// Qt's file dialog matches names with their letter case: it would refuse
// "Impact.asc" beside IMPACT.ASC (and keep Open disabled while it is typed)
// and save beside a case variant. Ours takes any name and finds it without
// regard to case: "Impact.asc" opens IMPACT.ASC, a save over a case variant
// asks before replacing that file, and a name of no file is refused where
// the file must exist and kept as typed elsewhere. A name that matches
// several case variants, none as typed, is refused with a box naming them.
class CaseBlindFileDialog : public QFileDialog {
 public:
  CaseBlindFileDialog(QWidget* parent, const QString& title, const QString& folder, bool file_must_exist)
      : QFileDialog(parent, title, folder), file_must_exist_(file_must_exist) {
    setFileMode(QFileDialog::AnyFile);
  }

  void accept() override {
    const QStringList chosen = selectedFiles();
    auto* name_edit = findChild<QLineEdit*>("fileNameEdit");
    if (chosen.size() == 1 && name_edit) {
      const std::string typed = chosen.front().toStdString();
      std::filesystem::path found;
      try {
        found = names::resolve(typed);
      } catch (const AmbiguousName& e) {
        // Several files of that name but for letter case: none is taken,
        // and the dialog stays for another name.
        QMessageBox::warning(this, QString::fromUtf8(kAmbiguousNameTitle),
                             shown_text(ambiguous_name_text(e)));
        return;
      }
      if (!names::exists(found.string())) {
        if (file_must_exist_) {
          QMessageBox::warning(this, windowTitle(),
                               QFileDialog::tr("%1\nFile not found.\nPlease verify the correct file name was given.")
                                   .arg(QFileInfo(chosen.front()).fileName()));
          return;
        }
      } else if (found.string() != typed) {
        const bool here = QString::fromStdString(found.parent_path().string()) == directory().absolutePath();
        name_edit->setText(QString::fromStdString(here ? found.filename().string() : found.string()));
      }
    }
    QFileDialog::accept();
  }

 private:
  bool file_must_exist_;
};

}  // namespace

QStringList qt_name_filters(const std::string& filter) {
  const QStringList parts = from_bytes(filter).split('|');
  QStringList filters;
  if (filter.empty()) return filters;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    if (i + 1 < parts.size())
      filters.append(qt_filter(parts[i], qt_patterns(parts[i + 1])));
    else if (!parts[i].trimmed().isEmpty())
      filters.append(parts[i].trimmed());  // a description without its pattern: Qt reads its parentheses
  }
  return filters;
}

QtUiService::QtUiService(std::string program_title, QWidget* parent)
    : title_(std::move(program_title)), parent_(parent) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throw std::logic_error("QtUiService needs a QApplication");
}

QtUiService::~QtUiService() {
  if (busy_) QGuiApplication::restoreOverrideCursor();
}

QWidget* QtUiService::parent_window() const { return parent_ ? parent_.data() : QApplication::activeWindow(); }

QString QtUiService::title_or_program(const std::string& title) const {
  return from_bytes(title.empty() ? title_ : title);
}

int QtUiService::message_box(const std::string& prompt, int style, const std::string& title) {
  QMessageBox box(icon_of(style), title_or_program(title), shown_text(prompt), QMessageBox::NoButton,
                  parent_window());
  box.setObjectName("messageBox");
  box.setTextFormat(Qt::PlainText);
  const std::vector<int> answers = mb::button_answers(style);
  for (const int answer : answers)
    box.addButton(button_of(answer).button)->setObjectName(button_of(answer).object_name);
  box.setDefaultButton(button_of(answers[std::size_t(mb::default_button_index(style))]).button);
  {
    const NormalPointer pointer(busy_);
    box.exec();
  }

  const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
  for (const int answer : answers)
    if (button_of(answer).button == clicked) return answer;
  // Closed without a button: Cancel where there is one, else the last button.
  for (const int answer : answers)
    if (answer == mb::kCancel) return answer;
  return answers.back();
}

std::optional<std::string> QtUiService::input_box(const std::string& prompt, const std::string& title,
                                                  const std::string& default_text) {
  QInputDialog dialog(parent_window());
  dialog.setObjectName("inputBox");
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(title_or_program(title));
  dialog.setLabelText(shown_text(prompt));
  dialog.setTextValue(from_bytes(default_text));
  const NormalPointer pointer(busy_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

std::optional<std::string> QtUiService::run_file_dialog(const FileDialogRequest& request, bool save) {
  const QString title = request.title.empty() ? (save ? QFileDialog::tr("Save As") : QFileDialog::tr("Open"))
                                              : from_bytes(request.title);
  CaseBlindFileDialog dialog(parent_window(), title, from_bytes(dialog_start_folder(request)),
                             !save && (request.flags & fd::kFileMustExist));
  dialog.setObjectName(save ? "saveFileDialog" : "openFileDialog");
  // Qt's own dialog: the same on every desktop, and it honours every option below.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (save && !(request.flags & fd::kOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);

  const QStringList filters = qt_name_filters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int index = request.filter_index >= 1 && request.filter_index <= filters.size() ? request.filter_index : 1;
    dialog.selectNameFilter(filters[index - 1]);
  }
  if (!request.default_ext.empty()) dialog.setDefaultSuffix(from_bytes(request.default_ext));
  if (!request.file_name.empty()) dialog.selectFile(from_bytes(request.file_name));

  const NormalPointer pointer(busy_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> QtUiService::choose_open_file(const FileDialogRequest& request) {
  return run_file_dialog(request, false);
}

std::optional<std::string> QtUiService::choose_save_file(const FileDialogRequest& request) {
  return run_file_dialog(request, true);
}

void QtUiService::beep() { QApplication::beep(); }

void QtUiService::set_busy(bool busy) {
  if (busy == busy_) return;  // one override per busy period, so that they stay balanced
  busy_ = busy;
  if (busy)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

void QtUiService::show_help(const std::string& help_file, int command, const std::string& keyword) {
  std::optional<HelpBook> book = HelpBook::load(help_file);
  if (!book) {
    message_box("Help file not found: " + help_file, mb::kOkOnly | mb::kExclamation, {});
    return;
  }
  if (!help_) help_ = std::make_unique<HelpWindow>();
  help_->set_book(std::move(*book), from_bytes(title_ + " Help"));
  if (command == help::kPartialKey)
    help_->show_search(from_bytes(keyword));
  else
    help_->show_contents();
  help_->show();
  help_->raise();
  help_->activateWindow();
}

}  // namespace platform
