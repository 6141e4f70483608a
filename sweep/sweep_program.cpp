#include "sweep/sweep_program.h"

#include <QCoreApplication>
#include <QThread>

#include "datafiles/torva_traj_file.h"
#include "platform/ambiguous_name.h"
#include "platform/file_names.h"
#include "platform/file_table.h"
#include "platform/handler_guard.h"
#include "platform/program_end.h"
#include "platform/run_error.h"
#include "platform/ui_service.h"
#include "statistics/run_folder.h"
#include "statistics/vesk_main_window.h"
#include "sweep/frm_about.h"
#include "sweep/frm_impact_open.h"
#include "sweep/deterministic_run.h"
#include "sweep/frm_sweep1.h"
#include "sweep/frm_sweep2b.h"
#include "sweep/window_settings.h"

namespace sweep {

namespace {

// Leaves the event loops that run (main's and any modal one). Before main's
// loop has started there is none to leave: main sees ended() instead. (An
// exit asked for with no loop running would make every later loop return at
// once.)
void leave_event_loops(int exit_code) {
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(exit_code);
}

}  // namespace

SweepProgram::SweepProgram(platform::UiService& ui_service, platform::FileTable& file_table,
                           platform::SettingsStore& settings_store, std::string program_directory)
    : ui(ui_service), files(file_table), settings(settings_store), program_directory_(std::move(program_directory)) {
  program_directory_ = platform::names::with_separator(program_directory_);
  install_stand_ins();
}

SweepProgram::~SweepProgram() {
  delete about_.data();
  delete impact_open_.data();
  delete sweep1_.data();
  delete sweep2b_.data();
}

// Window 2, the runs and the remembered settings.
void SweepProgram::install_stand_ins() {
  show_window2 = [this](const Window2Handoff& handoff) {
    frmSweep2B& window = Sweep2B();
    window.Fill(handoff);
    window.ShowModal();
  };
  deterministic_run = [this] { DeterministicRun(*this); };
  // A cancelled data-file dialog unticks the box in window 2 too, loading it.
  clear_window2_data_boxes = [this](const std::string& tag) { Sweep2B().ClearDataFileBox(tag); };
  restore_window1_settings = [this] { LoadLogSettings(*this, "Sweep1"); };
  save_window1_settings = [this] { WriteSweepF1Log(*this); };
}

// --- windows -------------------------------------------------------------

frmSweep1& SweepProgram::Sweep1() {
  if (!sweep1_) {
    sweep1_ = new frmSweep1(*this);
    sweep1_->Form_Load();
  }
  return *sweep1_;
}

frmSweep2B& SweepProgram::Sweep2B() {
  if (!sweep2b_) {
    sweep2b_ = new frmSweep2B(*this);
    sweep2b_->Form_Load();
  }
  return *sweep2b_;
}

statistics::frmVESKMain& SweepProgram::VESKMain() {
  if (!vesk_) {
    vesk_ = std::make_unique<statistics::frmVESKMain>(state, rt());
    vesk_->about_box = [this] { ShowAboutBox(*this); };
    vesk_->unload_forms = [this] { UnloadForms(); };
    vesk_->Form_Load();
  }
  return *vesk_;
}

frmImpactOpen& SweepProgram::ImpactOpen() {
  if (!impact_open_) impact_open_ = new frmImpactOpen(*this);
  return *impact_open_;
}

frmAbout& SweepProgram::About() {
  if (!about_) about_ = new frmAbout(*this);
  return *about_;
}

bool SweepProgram::Sweep1Loaded() const { return !sweep1_.isNull(); }
bool SweepProgram::Sweep2BLoaded() const { return !sweep2b_.isNull(); }
bool SweepProgram::VESKMainLoaded() const { return vesk_ != nullptr; }
bool SweepProgram::ImpactOpenLoaded() const { return !impact_open_.isNull(); }
bool SweepProgram::AboutLoaded() const { return !about_.isNull(); }

void SweepProgram::UnloadSweep1() {
  if (!sweep1_ || unloading_sweep1_) return;
  unloading_sweep1_ = true;
  QPointer<frmSweep1> window = sweep1_;
  window->Form_Unload();  // unloads the other windows too
  if (window) {
    window->hide();
    window->deleteLater();
  }
  sweep1_ = nullptr;
  unloading_sweep1_ = false;
  end_when_no_window_left();
}

void SweepProgram::UnloadSweep2B() {
  if (!sweep2b_ || unloading_sweep2b_) return;
  unloading_sweep2b_ = true;
  QPointer<frmSweep2B> window = sweep2b_;
  window->Form_Unload();  // unloads the other windows too
  if (window) {
    if (VESKMainLoaded()) VESKMain().window2_progress = nullptr;
    window->hide();
    window->deleteLater();
  }
  sweep2b_ = nullptr;
  unloading_sweep2b_ = false;
  end_when_no_window_left();
}

void SweepProgram::UnloadVESKMain() {
  if (!vesk_ || unloading_vesk_) return;
  unloading_vesk_ = true;
  vesk_->Form_Unload();  // unloads the other windows too
  unloaded_vesk_.push_back(std::move(vesk_));
  unloading_vesk_ = false;
  end_when_no_window_left();
}

void SweepProgram::UnloadImpactOpen() {
  if (!impact_open_ || unloading_impact_open_) return;
  unloading_impact_open_ = true;
  impact_open_->hide();
  impact_open_->deleteLater();
  impact_open_ = nullptr;
  unloading_impact_open_ = false;
}

void SweepProgram::UnloadAbout() {
  if (!about_ || unloading_about_) return;
  unloading_about_ = true;
  QPointer<frmAbout> window = about_;
  about_ = nullptr;
  window->reject();  // leaves its modal loop when it is shown
  if (window) window->deleteLater();
  unloading_about_ = false;
}

void SweepProgram::UnloadForms() {
  try {
    UnloadAbout();
    UnloadImpactOpen();
    UnloadVESKMain();
    UnloadSweep1();
    UnloadSweep2B();
  } catch (const platform::RunError& e) {
    ui.message_box(platform::error_box_text("Error # ", e, "UnloadForms"), platform::mb::kCritical);
  }
  end_when_no_window_left();
}

void SweepProgram::end_when_no_window_left() {
  if (Sweep1Loaded() || Sweep2BLoaded() || VESKMainLoaded() || ImpactOpenLoaded() || AboutLoaded() || ended_) return;
  ended_ = true;
  leave_event_loops(exit_code_);
}

// --- data files ----------------------------------------------------------

datafiles::clsInputTorvaTrajFile& SweepProgram::InputTrajFile() {
  if (!state.InputTrajFile) state.InputTrajFile = std::make_unique<datafiles::clsInputTorvaTrajFile>(rt());
  return *state.InputTrajFile;
}

void SweepProgram::ReleaseTrajFiles() {
  state.InputTrajFile.reset();
  state.OutputTrajFile.reset();
}

// --- one run per working folder --------------------------------------------

void SweepProgram::HoldWorkingFolder() {
  if (!statistics::ClaimRunFolder(working_folder_lock_, ui)) platform::end_program(files, 1);
}

void SweepProgram::ReleaseWorkingFolder() { working_folder_lock_.reset(); }

// --- handlers and the end ------------------------------------------------

void SweepProgram::run_handler(const std::function<void()>& handler) {
  std::optional<int> code;
  try {
    code = platform::run_guarded(handler);
  } catch (const platform::AmbiguousName& e) {
    // A name that matches several files, none exactly: the box names them,
    // and the program ends before it takes one for another.
    code = platform::run_guarded([&] {
      ui.set_busy(false);
      platform::show_ambiguous_name(ui, e);
    }).value_or(1);
  } catch (const platform::RunError& e) {
    // An error no procedure trapped ends the program, as it always has.
    code = platform::run_guarded([&] {
      ui.message_box("Run-time error '" + std::to_string(e.number()) + "':\r\r" + e.description(),
                     platform::mb::kCritical);
    }).value_or(1);
  } catch (const std::exception& e) {
    code = platform::run_guarded([&] {
      ui.message_box(std::string("Run-time error:\r\r") + e.what(), platform::mb::kCritical);
    }).value_or(1);
  }
  if (code) end(*code);
}

void SweepProgram::end(int code) {
  if (ended_) return;
  exit_code_ = code;
  files.close_all();
  UnloadForms();
  if (!ended_) {  // a window refused to go: leave all the same
    ended_ = true;
    leave_event_loops(exit_code_);
  }
}

}  // namespace sweep
