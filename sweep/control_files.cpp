#include "sweep/control_files.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <filesystem>
#include <initializer_list>
#include <system_error>

#include "platform/file_names.h"
#include "platform/numbers.h"
#include "platform/opened_file.h"
#include "platform/quoted_record.h"

namespace sweep {

namespace {

void write_strings(platform::File& file, std::initializer_list<std::string> items) {
  platform::QuotedRecord record;
  for (const std::string& item : items) record.str(item);
  record.write_to(file);
}

void write_string(platform::File& file, const std::string& item) { write_strings(file, {item}); }

// The header entry: the no-header word as it stands, else the header's name
// in the working directory.
std::string header_entry(const std::string& working_directory, const std::string& header_file,
                         const char* no_header_word) {
  if (platform::to_upper(header_file) == no_header_word) return header_file;
  return working_directory + header_file;
}

}  // namespace

void WriteTablorLog(platform::FileTable& files, const TablorLogSettings& settings, const std::string& tag,
                    const std::string& data_file) {
  platform::OpenedFile out(files, kTablorLogName, platform::OpenMode::Output);
  platform::File& f = out.file();
  const bool duvo = tag == "DUVO";  // exact: a lower-case "duvo" is another tag
  write_string(f, "TABLOR");
  write_string(f, header_entry(settings.WorkingDirectory, settings.HeaderFile, "NULL"));
  write_string(f, data_file);
  write_string(f, "11");
  write_string(f, "0");
  write_string(f, "99999.99");
  write_string(f, "0");
  platform::QuotedRecord().integer(2).write_to(f);
  write_strings(f, {duvo ? "SBEL1M   " : "SBEL1   ", "Default"});
  write_strings(f, {duvo ? "SBEL2M   " : "SBEL2   ", "Default"});
  write_string(f, tag);
  write_string(f, settings.VeskRange);
  write_string(f, settings.VeskAngle);
  out.close();
}

void WriteDuvoLog(platform::FileTable& files, const DuvoLogSettings& settings, const std::string& tag,
                  const std::string& data_file) {
  platform::OpenedFile out(files, kDuvoLogName, platform::OpenMode::Output);
  platform::File& f = out.file();
  write_string(f, settings.WorkingDirectory + data_file);
  write_string(f, tag);
  write_string(f, "SBEL1");
  write_string(f, "SBEL2");
  write_string(f, platform::trim(settings.VeskRange));
  write_string(f, platform::trim(settings.VeskAngle));
  out.close();
}

void WriteContourLog(platform::FileTable& files, const ContourLogSettings& settings, int polar_flag,
                     const std::string& data_file, const std::string& run_type, bool trcond_missing) {
  platform::OpenedFile out(files, kContourLogName, platform::OpenMode::Output);
  platform::File& f = out.file();
  write_string(f, "KOLT");
  write_string(f, settings.WorkingDirectory + data_file);
  write_string(f, header_entry(settings.WorkingDirectory, settings.HeaderFile, "NONE"));
  write_string(f, "F");
  // Lower case "trcond" matches no TRCOND column: contour then has no end variable.
  write_strings(f, {settings.Range, settings.Azimuth, "DPT     ", trcond_missing ? "trcond  " : "TRCOND  "});
  platform::QuotedRecord().integer(1).write_to(f);
  platform::QuotedRecord().number(-99999.99).number(99999.99).write_to(f);
  platform::QuotedRecord().number(-99999.99).number(99999.99).write_to(f);
  platform::QuotedRecord().integer(1000).write_to(f);
  platform::QuotedRecord().integer(polar_flag).write_to(f);
  if (polar_flag == 1) write_string(f, settings.AzimuthRadians ? "RADIANS" : "DEGREES");
  platform::QuotedRecord().integer(0).write_to(f);
  write_string(f, run_type);
  out.close();
}

void WriteEllipseLog(platform::FileTable& files, const std::string& path, const EllipseLogSettings& s) {
  platform::OpenedFile out(files, path, platform::OpenMode::Output);
  platform::File& f = out.file();
  const std::string x_trace = platform::trim(s.XTrace);
  const std::string y_trace = platform::trim(s.YTrace);
  write_strings(f, {"Ellipse2", s.Date, s.Time});
  write_string(f, s.WorkingDirectory + "VESK.ASC");
  write_string(f, s.HeaderFile.empty() ? std::string() : s.WorkingDirectory + s.HeaderFile);
  write_string(f, s.Range);
  write_string(f, s.Azimuth);
  write_string(f, x_trace + "M");
  write_string(f, x_trace + "S");
  write_string(f, y_trace + "M");
  write_string(f, y_trace + "S");
  write_string(f, "RHOXY   ");
  write_string(f, s.DAFlag ? "" : "NPTS    ");
  write_string(f, "50");
  write_string(f, s.DAFlag ? "DAP=1" : "DAP=0");
  int impact = 0, trajectory = 0;
  if (s.DAFlag) {
    impact = s.DAImpactFlag ? 2 : 0;
    trajectory = s.chkTrajTraces ? 2 : 0;
  } else {
    impact = s.chkTorFileImp ? 1 : 0;
    trajectory = (s.chkTorFileTT ? 1 : 0) + (s.chkTrajTraces ? 2 : 0);
  }
  write_string(f, "Impact=" + std::to_string(impact));
  write_string(f, "Trajectory=" + std::to_string(trajectory));
  write_string(f, std::string("Polar=") + (s.PolarFlag ? "True" : "False"));
  out.close();
}

std::string HeaderFileEntry(const std::string& working_directory, const std::string& header_path) {
  const std::filesystem::path header = platform::names::resolve(header_path);
  const std::filesystem::path folder = platform::names::resolve(working_directory);
  std::error_code ec;
  const std::filesystem::path relative = std::filesystem::relative(header, folder, ec);
  return ec || relative.empty() ? header.string() : relative.generic_string();
}

std::string ShortDateNow() {
  return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

std::string ShortTimeNow() {
  return QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat).toStdString();
}

}  // namespace sweep
