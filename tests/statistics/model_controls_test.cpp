// The control models run their change handlers as a window does when code
// changes a control: on a real change only.
#include <gtest/gtest.h>

#include "platform/run_error.h"
#include "platform/scripted_ui.h"
#include "statistics/model_controls.h"
#include "tests/statistics/vesk_fixture.h"
#include "tests/support/wide_names.h"

namespace statistics {
namespace {

using testing::error_number;

TEST(CheckBoxModel, HandlerRunsOnChangeOnlyAndMaySetTheValueAgain) {
  CheckBox box;
  std::vector<int> seen;
  box.on_click = [&] {
    seen.push_back(box.Value());
    if (box.Value() == 1) box.SetValue(0);  // a handler that unticks itself
  };
  box.SetValue(0);
  EXPECT_TRUE(seen.empty());
  box.SetValue(1);
  EXPECT_EQ(seen, (std::vector<int>{1, 0}));
  EXPECT_EQ(box.Value(), 0);
}

TEST(OptionGroupModel, SelectingClearsTheOthersAndRunsOnlyWhenNewlySelected) {
  OptionGroup group(1, {"One", "Two", "Three"});
  std::vector<int> clicks;
  group.on_click = [&](int index) { clicks.push_back(index); };
  group(2).SetValue(true);
  group(2).SetValue(true);
  group(3).SetValue(true);
  group(3).SetValue(false);
  EXPECT_EQ(clicks, (std::vector<int>{2, 3}));
  EXPECT_EQ(group.Selected(), 0);
  EXPECT_FALSE(group(2).Value());
  EXPECT_EQ(error_number([&] { group(4); }), control_err::kNoSuchElement);
  EXPECT_EQ(error_number([&] { group(0); }), control_err::kNoSuchElement);
}

TEST(ListBoxModel, SortedListOrdersWithoutRegardToCaseAndKeepsTheSelection) {
  ListBox list(true);
  for (const char* item : {"time", "RANG", "Ang", "XIMP"}) list.AddItem(item);
  list.SetListIndex(1);  // RANG
  list.AddItem("ALT");
  EXPECT_EQ(list.items(), (std::vector<std::string>{"ALT", "Ang", "RANG", "time", "XIMP"}));
  EXPECT_EQ(list.Text(), "RANG");
}

// The acronyms of a wide file added at once end where adding them one by one
// puts them, also among items already there.
TEST(ListBoxModel, ItemsAddedAtOnceEndAsAddedOneByOne) {
  const std::vector<std::string> names = testing_names::wide_acronyms(5000);
  for (const bool sorted : {true, false}) {
    for (const std::vector<std::string>& there : {std::vector<std::string>{}, std::vector<std::string>{"m", "B"}}) {
      ListBox at_once(sorted), one_by_one(sorted);
      for (const std::string& item : there) {
        at_once.AddItem(item);
        one_by_one.AddItem(item);
      }
      at_once.AddItems(names);
      for (const std::string& name : names) one_by_one.AddItem(name);
      EXPECT_EQ(at_once.items(), one_by_one.items()) << "sorted " << sorted << ", " << there.size() << " there";
    }
  }
  ListBox small(true);
  small.AddItems({"time", "RANG", "Ang", "ang", "XIMP"});
  EXPECT_EQ(small.items(), (std::vector<std::string>{"Ang", "ang", "RANG", "time", "XIMP"}));
}

TEST(ListBoxModel, ListIndexRunsTheHandlerOnChangeAndRefusesOutOfRange) {
  ListBox list;
  int clicks = 0;
  list.on_click = [&] { ++clicks; };
  EXPECT_EQ(error_number([&] { list.SetListIndex(0); }), control_err::kInvalidValue);  // empty list
  list.AddItem("A");
  list.AddItem("B");
  list.SetListIndex(1);
  list.SetListIndex(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(error_number([&] { list.SetListIndex(2); }), control_err::kInvalidValue);
  EXPECT_EQ(list.ListIndex(), 1);
  list.RemoveItem(1);  // the selected one: nothing selected, no handler
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.Text(), "");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(error_number([&] { list.List(5); }), control_err::kInvalidIndex);
  list.Clear();
  EXPECT_EQ(list.ListCount(), 0);
}

TEST(FileDialogModel, CancelKeepsTheFileNameAndRaisesOnlyWithCancelError) {
  platform::ScriptedUi ui;
  FileDialogControl dlg;
  dlg.FileName = "tle.asc";
  dlg.Filter = "TLE (*.asc)|*.asc";
  dlg.Flags = 4100;
  ui.answer_open(std::nullopt).answer_open(std::nullopt).answer_open("/data/t.asc");

  EXPECT_FALSE(dlg.ShowOpen(ui));
  dlg.CancelError = true;
  EXPECT_EQ(error_number([&] { dlg.ShowOpen(ui); }), control_err::kCancelSelected);
  EXPECT_EQ(dlg.FileName, "tle.asc");
  EXPECT_TRUE(dlg.ShowOpen(ui));
  EXPECT_EQ(dlg.FileName, "/data/t.asc");

  const auto& request = ui.events().back().dialog;
  EXPECT_EQ(request.filter, "TLE (*.asc)|*.asc");
  EXPECT_EQ(request.file_name, "tle.asc");
  EXPECT_EQ(request.flags, 4100);
  EXPECT_FALSE(request.change_directory);
}

}  // namespace
}  // namespace statistics
