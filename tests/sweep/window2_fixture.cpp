#include "window2_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace sweep_test {

std::string monte_carlo_file() {
  std::vector<std::vector<double>> records;
  for (double range : {1000.0, 2000.0}) {
    for (int run = 0; run < 3; ++run) {
      records.push_back({range, 0, 3.0 + run, -2.0 + run * 1.5, 250.0 + run, 0.2 + 0.01 * run, 0.5});
    }
  }
  return data_file("window 2", kMonteCarloNames, records);
}

Window2Fixture::Window2Fixture() {
  program->show_window2 = [this](const sweep::Window2Handoff& h) { program->Sweep2B().Fill(h); };
}

void Window2Fixture::open_window2(const std::string& content, const std::string& name) {
  start_on(content, name);
  w().lblRange->SetCaption("RANG");
  w().lblAzimuth->SetCaption("ANG");
  testing_qt::click(w().cmdContinue1);
}

void Window2Fixture::mouse_click(QWidget* control, Qt::MouseButton button) {
  QPoint point = control->rect().center();
  if (auto* c = qobject_cast<platform::widgets::CheckBox*>(control)) point = c->ClickPoint();
  if (auto* o = qobject_cast<platform::widgets::OptionButton*>(control)) point = o->ClickPoint();
  testing_qt::click(control, button, point);
}

void Window2Fixture::pick(platform::widgets::ListBox* list, const QString& item) {
  for (int i = 0; i < list->ListCount(); ++i) {
    if (list->List(i) == item) list->SetListIndex(i);
  }
}

std::string Window2Fixture::data(const std::string& name) const {
  std::ifstream in(temp.path("data/" + name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace sweep_test
