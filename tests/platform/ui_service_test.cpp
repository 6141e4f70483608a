// The UI service: the scripted UI that tests drive programs with, the
// current-directory rule of the file dialogs, ending the program, the help
// file reader, and a smoke test of the Qt widgets (offscreen).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/handler_guard.h"
#include "platform/help_book.h"
#include "platform/help_window.h"
#include "platform/program_end.h"
#include "platform/qt_ui_service.h"
#include "platform/run_error.h"
#include "platform/scripted_ui.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Kind = UiEvent::Kind;

// ---------------------------------------------------------------- message-box styles

struct StyleCase {
  const char* name;
  int style;
  std::vector<int> answers;
  int default_index;
};

class BoxStyle : public testing::TestWithParam<StyleCase> {};

TEST_P(BoxStyle, GivesButtonsAndDefault) {
  EXPECT_EQ(mb::button_answers(GetParam().style), GetParam().answers);
  EXPECT_EQ(mb::default_button_index(GetParam().style), GetParam().default_index);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, BoxStyle,
    testing::Values(StyleCase{"OkOnly", mb::kOkOnly, {mb::kOk}, 0},
                    StyleCase{"CriticalOk", mb::kCritical, {mb::kOk}, 0},
                    StyleCase{"YesNoExclamationNoDefault", mb::kYesNo | mb::kExclamation | mb::kDefaultButton2,
                              {mb::kYes, mb::kNo}, 1},
                    StyleCase{"YesNoCancelThird", mb::kYesNoCancel | mb::kDefaultButton3,
                              {mb::kYes, mb::kNo, mb::kCancel}, 2},
                    StyleCase{"AbortRetryIgnore", mb::kAbortRetryIgnore, {mb::kAbort, mb::kRetry, mb::kIgnore}, 0},
                    StyleCase{"RetryCancel", mb::kRetryCancel, {mb::kRetry, mb::kCancel}, 0},
                    // A default beyond the last button falls back to the first.
                    StyleCase{"OkCancelThirdDefault", mb::kOkCancel | mb::kDefaultButton3, {mb::kOk, mb::kCancel}, 0},
                    StyleCase{"UnknownSetIsOk", 7, {mb::kOk}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- scripted UI

TEST(ScriptedUi, AnswersInOrderAndRecordsExactTexts) {
  ScriptedUi ui;
  ui.answer_box(mb::kNo).answer_input("12").answer_input(std::nullopt).answer_input("");

  EXPECT_EQ(ui.message_box("Continue?\rThe file exists.", mb::kYesNo | mb::kExclamation | mb::kDefaultButton2, ""),
            mb::kNo);
  EXPECT_EQ(ui.message_box("Done", mb::kOkOnly, "Finished"), mb::kOk);  // OK-only: no answer needed
  EXPECT_EQ(ui.input_box("Percent", "CEP", "50"), std::optional<std::string>("12"));
  EXPECT_EQ(ui.input_box("Percent", "", ""), std::nullopt);           // Cancel
  EXPECT_EQ(ui.input_box("Percent", "", ""), std::optional<std::string>(""));  // empty answer
  ui.beep();
  ui.show_help("sweep.hlp", help::kPartialKey, "contour");

  ASSERT_EQ(ui.events().size(), 7u);
  const UiEvent& box = ui.events()[0];
  EXPECT_EQ(box.kind, Kind::MessageBox);
  EXPECT_EQ(box.text, "Continue?\rThe file exists.");  // the lone carriage return is kept
  EXPECT_EQ(box.title, "");
  EXPECT_EQ(box.style, 4 + 48 + 256);
  EXPECT_EQ(ui.events()[1].title, "Finished");
  EXPECT_EQ(ui.events()[2].kind, Kind::InputBox);
  EXPECT_EQ(ui.events()[2].title, "CEP");
  EXPECT_EQ(ui.events()[2].default_text, "50");
  EXPECT_EQ(ui.events()[5].kind, Kind::Beep);
  const UiEvent& help = ui.events()[6];
  EXPECT_EQ(help.kind, Kind::Help);
  EXPECT_EQ(help.text, "sweep.hlp");
  EXPECT_EQ(help.style, 261);
  EXPECT_EQ(help.default_text, "contour");

  EXPECT_EQ(ui.boxes().size(), 2u);
  EXPECT_TRUE(ui.script_used_up());
  EXPECT_TRUE(ui.unexpected().empty());
  EXPECT_EQ(ui.program_title(), "SWEEP");
}

TEST(ScriptedUi, OkBoxesLeaveScriptedAnswersForTheQuestions) {
  ScriptedUi ui;
  ui.answer_box(mb::kYes);
  EXPECT_EQ(ui.message_box("Note", mb::kOkOnly | mb::kInformation, ""), mb::kOk);
  EXPECT_EQ(ui.message_box("Go on?", mb::kYesNo, ""), mb::kYes);

  ui.set_strict_ok_boxes(true);
  ui.answer_box(mb::kOk);
  EXPECT_EQ(ui.message_box("Note", mb::kOkOnly, ""), mb::kOk);
  EXPECT_TRUE(ui.script_used_up());
}

TEST(ScriptedUi, BusyAndClear) {
  ScriptedUi ui("CONTOUR");
  ui.set_busy(true);
  EXPECT_TRUE(ui.busy());
  ui.answer_box(mb::kYes);
  ui.beep();
  ui.clear();
  EXPECT_TRUE(ui.events().empty());
  EXPECT_TRUE(ui.script_used_up());
  EXPECT_EQ(ui.program_title(), "CONTOUR");
}

// Whatever the script did not foresee is recorded, both as an event and in
// unexpected(), and stops the test with UnexpectedUi.
struct SurpriseCase {
  const char* name;
  std::function<void(ScriptedUi&)> act;
  Kind kind;
  const char* message_part;
};

class ScriptSurprise : public testing::TestWithParam<SurpriseCase> {};

TEST_P(ScriptSurprise, IsRecordedAndThrown) {
  ScriptedUi ui;
  try {
    GetParam().act(ui);
    ADD_FAILURE() << "no UnexpectedUi";
  } catch (const UnexpectedUi& e) {
    EXPECT_NE(e.what.find(GetParam().message_part), std::string::npos) << e.what;
  }
  ASSERT_EQ(ui.unexpected().size(), 1u);
  ASSERT_FALSE(ui.events().empty());
  EXPECT_EQ(ui.events().back().kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptSurprise,
    testing::Values(
        SurpriseCase{"Question", [](ScriptedUi& ui) { ui.message_box("Go on?", mb::kYesNo, "Q"); },
                     Kind::MessageBox, "\"Go on?\""},
        SurpriseCase{"StrictOkBox",
                     [](ScriptedUi& ui) {
                       ui.set_strict_ok_boxes(true);
                       ui.message_box("Note", mb::kOkOnly, "");
                     },
                     Kind::MessageBox, "Note"},
        SurpriseCase{"AnswerIsNoButton",
                     [](ScriptedUi& ui) {
                       ui.answer_box(mb::kYes);
                       ui.message_box("Retry?", mb::kRetryCancel, "");
                     },
                     Kind::MessageBox, "no button"},
        SurpriseCase{"InputBox", [](ScriptedUi& ui) { ui.input_box("Percent", "", ""); }, Kind::InputBox,
                     "Percent"},
        SurpriseCase{"OpenDialog",
                     [](ScriptedUi& ui) {
                       FileDialogRequest request;
                       request.title = "Open an Input File";
                       ui.open_file_dialog(request);
                     },
                     Kind::OpenDialog, "Open an Input File"},
        SurpriseCase{"SaveDialog", [](ScriptedUi& ui) {
                       FileDialogRequest request;
                       request.file_name = "VESK.LOG";
                       ui.save_file_dialog(request);
                     },
                     Kind::SaveDialog, "VESK.LOG"}),
    [](const auto& info) { return std::string(info.param.name); });

// A box shown once: the first time its key comes, whatever the text; the
// same text under another key is news.
TEST(MessageBoxOnce, IsShownTheFirstTimeItsKeyComes) {
  ScriptedUi ui;
  EXPECT_TRUE(ui.message_box_once("file 1, record 9", "Record 9 is damaged", mb::kCritical));
  EXPECT_FALSE(ui.message_box_once("file 1, record 9", "Record 9 is damaged", mb::kCritical));
  EXPECT_FALSE(ui.message_box_once("file 1, record 9", "other words", mb::kCritical));
  EXPECT_TRUE(ui.message_box_once("file 2, record 9", "Record 9 is damaged", mb::kExclamation, "Title"));
  ASSERT_EQ(ui.boxes().size(), 2u);
  EXPECT_EQ(ui.boxes()[0].style, mb::kCritical);
  EXPECT_EQ(ui.boxes()[1].title, "Title");
  EXPECT_EQ(ui.boxes()[1].style, mb::kExclamation);
}

// ---------------------------------------------------------------- current directory around dialogs

// A chooser that wanders off to another folder while the dialog is open, as a
// real dialog may.
class WanderingUi : public ScriptedUi {
 public:
  std::string wander_to;

 protected:
  std::optional<std::string> choose_open_file(const FileDialogRequest& r) override {
    names::set_current_dir(wander_to);
    return ScriptedUi::choose_open_file(r);
  }
  std::optional<std::string> choose_save_file(const FileDialogRequest& r) override {
    names::set_current_dir(wander_to);
    return ScriptedUi::choose_save_file(r);
  }
};

class DialogFolder : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(work_.isValid() && other_.isValid() && elsewhere_.isValid());
    start_ = fs::current_path();
    work = fs::canonical(work_.path().toStdString()).string();
    other = fs::canonical(other_.path().toStdString()).string();
    elsewhere = fs::canonical(elsewhere_.path().toStdString()).string();
    fs::create_directory(other + "/Runs");
    names::set_current_dir(work);
    ui.wander_to = elsewhere;
  }
  void TearDown() override { fs::current_path(start_); }

  QTemporaryDir work_, other_, elsewhere_;
  fs::path start_;
  std::string work, other, elsewhere;
  WanderingUi ui;
};

struct FolderCase {
  const char* name;
  bool save;
  bool change_directory;
};

class DialogFolderRule : public DialogFolder, public testing::WithParamInterface<FolderCase> {};

TEST_P(DialogFolderRule, ChosenFolderBecomesCurrentOnlyWhenAsked) {
  const std::string chosen = other + "/Runs/Impact.asc";
  FileDialogRequest request;
  request.file_name = "Impact.asc";
  request.change_directory = GetParam().change_directory;
  std::optional<std::string> path;
  if (GetParam().save) {
    ui.answer_save(chosen);
    path = ui.save_file_dialog(request);
  } else {
    ui.answer_open(chosen);
    path = ui.open_file_dialog(request);
  }
  EXPECT_EQ(path, chosen);
  EXPECT_EQ(names::current_dir(), GetParam().change_directory ? other + "/Runs" : work);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogFolderRule,
                         testing::Values(FolderCase{"OpenKeepsFolder", false, false},
                                         FolderCase{"OpenChangesFolder", false, true},
                                         FolderCase{"SaveKeepsFolder", true, false},
                                         FolderCase{"SaveChangesFolder", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogFolder, CancelKeepsFolderEvenWhenAskedToChange) {
  ui.answer_open(std::nullopt).answer_save(std::nullopt);
  FileDialogRequest request;
  request.change_directory = true;
  EXPECT_EQ(ui.open_file_dialog(request), std::nullopt);
  EXPECT_EQ(ui.save_file_dialog(request), std::nullopt);
  EXPECT_EQ(names::current_dir(), work);
  EXPECT_EQ(ui.events().back().text, "");
}

TEST_F(DialogFolder, RelativeAnswerIsTakenInTheFolderShown) {
  // In the current directory when the request names no folder ...
  ui.answer_open("Impact.asc");
  EXPECT_EQ(ui.open_file_dialog({}), work + "/Impact.asc");
  // ... in the initial folder (found without regard to case) when it does.
  FileDialogRequest request;
  request.initial_dir = other + "/RUNS";
  request.change_directory = true;
  ui.answer_open("Traj.ASC");
  EXPECT_EQ(ui.open_file_dialog(request), other + "/Runs/Traj.ASC");
  EXPECT_EQ(names::current_dir(), other + "/Runs");
}

// ---------------------------------------------------------------- ending the program

// A file still being written when the program ends was not finished by its
// writer: it never reaches its name.
TEST(ProgramEnd, ClosesEveryFileAbandoningThoseBeingWrittenAndGivesTheExitCode) {
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/out.txt";
  FileTable files;
  files.open(7, path, OpenMode::Output);
  files.get(7).write("not finished");

  const std::optional<int> code = run_guarded([&] {
    try {
      end_program(files, 3);
    } catch (const std::exception&) {
      ADD_FAILURE() << "a procedure's own trap caught the end of the program";
    }
    ADD_FAILURE() << "end_program returned";
  });

  EXPECT_EQ(code, 3);
  EXPECT_EQ(files.open_count(), 0u);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(ProgramEnd, GuardPassesNormalReturnsAndOtherFailures) {
  bool ran = false;
  EXPECT_EQ(run_guarded([&] { ran = true; }), std::nullopt);
  EXPECT_TRUE(ran);
  EXPECT_THROW(run_guarded([] { throw RunError(err::kFileNotFound); }), RunError);
}

// ---------------------------------------------------------------- help files

TEST(HelpBook, SplitsAtHeadingsAndSearchesTitlesFirst) {
  const HelpBook book = HelpBook::parse(
      "Read me first.\r\n"
      "# Start\r\n"
      "\r\n"
      "Open an impact file.\r\n"
      "## Contour lines\r\n"
      "#include is no heading\r\n"
      "# Impact files\r\n"
      "Columns and records.\r\n",
      "sweep.hlp");

  ASSERT_EQ(book.sections().size(), 4u);
  EXPECT_EQ(book.sections()[0].title, "sweep.hlp");
  EXPECT_EQ(book.sections()[0].text, "Read me first.");
  EXPECT_EQ(book.sections()[1].title, "Start");
  EXPECT_EQ(book.sections()[1].text, "Open an impact file.");
  EXPECT_EQ(book.sections()[2].title, "Contour lines");
  EXPECT_EQ(book.sections()[2].level, 2);
  EXPECT_EQ(book.sections()[2].text, "#include is no heading");

  EXPECT_EQ(book.search("IMPACT"), (std::vector<std::size_t>{3, 1}));  // title match before text match
  EXPECT_EQ(book.search("  "), (std::vector<std::size_t>{0, 1, 2, 3}));
  EXPECT_TRUE(book.search("ellipse").empty());
}

TEST(HelpBook, MissingFileIsNoBook) { EXPECT_EQ(HelpBook::load("/no/such/folder/sweep.hlp"), std::nullopt); }

// ---------------------------------------------------------------- Qt widgets

QApplication& application() {
  static int argc = 1;
  static char name[] = "platform_ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = qApp ? qobject_cast<QApplication*>(qApp) : new QApplication(argc, argv);
  return *app;
}

// Runs `act` on the modal window as soon as one is shown; `act` must close it.
template <typename Widget>
void when_shown(std::function<void(Widget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (auto* widget = qobject_cast<Widget*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(widget);
    }
  });
  timer->start();
}

class QtUi : public testing::Test {
 protected:
  QApplication& app_ = application();
  QtUiService ui{"SWEEP"};
};

TEST_F(QtUi, BeepAndBalancedBusyPointer) {
  ui.beep();
  ui.set_busy(true);
  ui.set_busy(true);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  EXPECT_TRUE(ui.busy());
  ui.set_busy(false);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(ui.busy());
}

TEST_F(QtUi, BoxWhileBusyShowsTheNormalPointer) {
  ui.set_busy(true);
  Qt::CursorShape during = Qt::WaitCursor;
  when_shown<QMessageBox>([&](QMessageBox* box) {
    during = QGuiApplication::overrideCursor()->shape();
    box->accept();
  });
  ui.message_box("Number Ranges Exceeds Limit", mb::kOkOnly, "Array Size Error");
  EXPECT_EQ(during, Qt::ArrowCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  ui.set_busy(false);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(QtUi, MessageBoxShowsStyleAndAnswersWithTheButtonPressed) {
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  when_shown<QMessageBox>([&](QMessageBox* box) {
    text = box->text();
    title = box->windowTitle();
    icon = box->icon();
    box->defaultButton()->click();
  });
  const int answer =
      ui.message_box("Error # 6 Overflow\rIn module Calc", mb::kYesNo | mb::kExclamation | mb::kDefaultButton2, "");
  EXPECT_EQ(answer, mb::kNo);  // the default button
  EXPECT_EQ(text, "Error # 6 Overflow\nIn module Calc");
  EXPECT_EQ(title, "SWEEP");
  EXPECT_EQ(icon, QMessageBox::Warning);

  when_shown<QMessageBox>([&](QMessageBox* box) {
    title = box->windowTitle();
    box->button(QMessageBox::Retry)->click();
  });
  EXPECT_EQ(ui.message_box("Again?", mb::kRetryCancel | mb::kCritical, "Read Error"), mb::kRetry);
  EXPECT_EQ(title, "Read Error");
}

TEST_F(QtUi, InputBoxTellsCancelFromEmptyAnswer) {
  QString label, shown_default;
  when_shown<QInputDialog>([&](QInputDialog* box) {
    label = box->labelText();
    shown_default = box->textValue();
    box->reject();
  });
  EXPECT_EQ(ui.input_box("Percent\r\nof impacts", "CEP", "50"), std::nullopt);
  EXPECT_EQ(label, "Percent\nof impacts");
  EXPECT_EQ(shown_default, "50");

  when_shown<QInputDialog>([](QInputDialog* box) {
    box->setTextValue("");
    box->accept();
  });
  EXPECT_EQ(ui.input_box("Percent", "", "50"), std::optional<std::string>(""));
}

struct FilterCase {
  const char* name;
  const char* classic;
  QStringList qt;
};

class NameFilters : public testing::TestWithParam<FilterCase> {};

TEST_P(NameFilters, BecomeQtFilters) { EXPECT_EQ(qt_name_filters(GetParam().classic), GetParam().qt); }

INSTANTIATE_TEST_SUITE_P(
    Cases, NameFilters,
    testing::Values(
        FilterCase{"PatternsInName", "Impact Files (*.asc)|*.asc|All Files (*.*)|*.*",
                   {"Impact Files (*.asc)", "All Files (*)"}},
        FilterCase{"PatternsNotInName", "Log Files|*.log;*.LOG", {"Log Files (*.log *.LOG)"}},
        FilterCase{"ParenthesesWithoutWildcards", "Data (ascii)|*.asc", {"Data (ascii) (*.asc)"}},
        FilterCase{"DescriptionOnly", "Text (*.txt)", {"Text (*.txt)"}},
        FilterCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtUi, OpenDialogTakesTheRequestAndCancelFails) {
  QTemporaryDir dir;
  const std::string folder = fs::canonical(dir.path().toStdString()).string();
  QStringList filters;
  QString selected_filter, directory;
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  when_shown<QFileDialog>([&](QFileDialog* dialog) {
    filters = dialog->nameFilters();
    selected_filter = dialog->selectedNameFilter();
    directory = dialog->directory().absolutePath();
    mode = dialog->fileMode();
    dialog->reject();
  });
  FileDialogRequest request;
  request.title = "Open an Input File";
  request.filter = "Impact Files (*.asc)|*.asc|All Files (*.*)|*.*";
  request.filter_index = 2;
  request.file_name = "Impact.asc";
  request.initial_dir = folder;
  request.flags = 4100;
  const auto path = ui.open_file_dialog(request);
  EXPECT_EQ(path, std::nullopt);
  EXPECT_EQ(filters, (QStringList{"Impact Files (*.asc)", "All Files (*)"}));
  EXPECT_EQ(selected_filter, "All Files (*)");
  EXPECT_EQ(directory.toStdString(), folder);
  // Any name is taken, found without regard to case; one of no file is
  // refused (QtDialogNames).
  EXPECT_EQ(mode, QFileDialog::AnyFile);
}

TEST_F(QtUi, SaveDialogAddsTheDefaultExtension) {
  QTemporaryDir dir;
  const std::string folder = fs::canonical(dir.path().toStdString()).string();
  const fs::path start = fs::current_path();
  when_shown<QFileDialog>([](QFileDialog* dialog) {
    dialog->selectFile("Settings");
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept checks the name
  });
  FileDialogRequest request;
  request.filter = "Log Files (*.log)|*.log";
  request.default_ext = "log";
  request.initial_dir = folder;
  request.flags = fd::kOverwritePrompt | fd::kHideReadOnly;
  const auto path = ui.save_file_dialog(request);
  EXPECT_EQ(path, folder + "/Settings.log");
  EXPECT_EQ(fs::current_path(), start);
}

struct TypedNameCase {
  const char* name;
  bool save;
  const char* typed;   // over the proposed "Impact.asc"; empty: as proposed
  const char* chosen;  // in the dialog's folder; empty: the dialog stays open
  const char* box;     // the text of the box the dialog shows first, if any
  const char* variant = "";  // a case variant of IMPACT.ASC beside it
};

class QtDialogNames : public QtUi, public testing::WithParamInterface<TypedNameCase> {};

// A name typed in a dialog finds its file, and the folders on its way,
// without regard to letter case; a save over a case variant asks before
// replacing that file, and a new name is kept as typed.
TEST_P(QtDialogNames, FindTheirFileWithoutRegardToCase) {
  QTemporaryDir dir;
  const std::string folder = fs::canonical(dir.path().toStdString()).string();
  std::ofstream(folder + "/IMPACT.ASC") << "1\r\n";
  fs::create_directory(folder + "/Runs");
  std::ofstream(folder + "/Runs/TRAJ.ASC") << "1\r\n";
  if (*GetParam().variant) std::ofstream(folder + "/" + GetParam().variant) << "2\r\n";

  QStringList boxes;  // over the dialog, answered Yes (or OK)
  QTimer answer_boxes;
  answer_boxes.setInterval(5);
  QObject::connect(&answer_boxes, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      boxes << box->text();
      (box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok))->click();
    }
  });
  answer_boxes.start();
  when_shown<QFileDialog>([&](QFileDialog* dialog) {
    if (*GetParam().typed) dialog->findChild<QLineEdit*>("fileNameEdit")->setText(GetParam().typed);
    static_cast<QDialog*>(dialog)->accept();
    if (dialog->isVisible()) dialog->reject();
  });

  FileDialogRequest request;
  request.initial_dir = folder;
  request.file_name = "Impact.asc";
  request.flags = GetParam().save ? fd::kOverwritePrompt | fd::kHideReadOnly : fd::kHideReadOnly | fd::kFileMustExist;
  const auto path = GetParam().save ? ui.save_file_dialog(request) : ui.open_file_dialog(request);
  const std::optional<std::string> chosen =
      *GetParam().chosen ? std::optional<std::string>(folder + "/" + GetParam().chosen) : std::nullopt;
  EXPECT_EQ(path, chosen);
  ASSERT_EQ(boxes.size(), *GetParam().box ? 1 : 0) << boxes.join(" | ").toStdString();
  if (*GetParam().box) {
    EXPECT_TRUE(boxes.front().contains(GetParam().box)) << boxes.front().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QtDialogNames,
    testing::Values(TypedNameCase{"OpenAsProposed", false, "", "IMPACT.ASC", ""},
                    TypedNameCase{"OpenTyped", false, "impact.ASC", "IMPACT.ASC", ""},
                    TypedNameCase{"OpenThroughAFolder", false, "runs/traj.asc", "Runs/TRAJ.ASC", ""},
                    TypedNameCase{"OpenNoSuchFile", false, "Other.asc", "", "File not found"},
                    // Fault guarded: the first variant in byte order was opened.
                    TypedNameCase{"OpenOneOfSeveralCaseVariants", false, "Impact.Asc", "",
                                  "Impact.Asc matches 2 names in", "impact.asc"},
                    TypedNameCase{"SaveOverACaseVariant", true, "impact.asc", "IMPACT.ASC", "IMPACT.ASC already exists"},
                    TypedNameCase{"SaveANewName", true, "New.asc", "New.asc", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QtUi, HelpShowsContentsOrKeywordSearch) {
  QTemporaryDir dir;
  const std::string file = dir.path().toStdString() + "/sweep.hlp";
  std::ofstream(file) << "# Start\nOpen an impact file.\n## Windows\nWindow 2.\n# Contours\nLines.\n";

  ui.show_help(file, help::kContents, {});
  HelpWindow* window = ui.help_window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  auto* list = window->findChild<QListWidget*>("helpSections");
  auto* search = window->findChild<QLineEdit*>("helpSearch");
  ASSERT_TRUE(list && search);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(1)->text(), "  Windows");  // indented under its parent
  EXPECT_EQ(list->currentRow(), 0);

  ui.show_help(file, help::kPartialKey, "impact");
  EXPECT_EQ(search->text(), "impact");
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "Start");
  window->close();
}

TEST_F(QtUi, MissingHelpFileIsReported) {
  QString text;
  when_shown<QMessageBox>([&](QMessageBox* box) {
    text = box->text();
    box->accept();
  });
  ui.show_help("/no/such/folder/sweep.hlp", help::kContents, {});
  EXPECT_EQ(text, "Help file not found: /no/such/folder/sweep.hlp");
  EXPECT_EQ(ui.help_window(), nullptr);
}

}  // namespace
}  // namespace platform
