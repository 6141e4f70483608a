// The window event model of the suite's controls: which handlers run, and in
// what order, for the mouse, the keyboard and code.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QVBoxLayout>
#include <functional>
#include <string>

#include "platform/run_error.h"
#include "platform/widgets/controls.h"
#include "tests/support/qt_test_app.h"
#include "tests/support/wide_names.h"

using namespace platform::widgets;

namespace {

void press_key(QWidget* w, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

// A window with one control of each kind, logging every event as it runs.
struct Panel {
  testing_qt::AppFirst app_first;
  QWidget window;
  CheckBox* check = new CheckBox("chk", "Tick", &window);
  OptionButton* first = new OptionButton("optA", "A", &window);
  OptionButton* second = new OptionButton("optB", "B", &window);
  CommandButton* button = new CommandButton("cmd", "Go", &window);
  std::string log;

  Panel() {
    testing_qt::app();
    auto* column = new QVBoxLayout(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{check, first, second, button}) column->addWidget(w);
    first->SetValue(true);
    auto note = [this](const char* what) { return [this, what](auto&&...) { log += std::string(what) + " "; }; };
    QObject::connect(check, &CheckBox::MouseDown, note("chk.down"));
    QObject::connect(check, &CheckBox::Change, note("chk.change"));
    QObject::connect(check, &CheckBox::MouseUp, note("chk.up"));
    QObject::connect(first, &OptionButton::Click, note("optA.click"));
    QObject::connect(second, &OptionButton::MouseDown, note("optB.down"));
    QObject::connect(second, &OptionButton::Click, note("optB.click"));
    QObject::connect(second, &OptionButton::MouseUp, note("optB.up"));
    QObject::connect(button, &CommandButton::MouseDown, note("cmd.down"));
    QObject::connect(button, &CommandButton::Click, note("cmd.click"));
    QObject::connect(button, &CommandButton::MouseUp, note("cmd.up"));
    window.show();
  }
};

struct EventCase {
  const char* name;
  std::function<void(Panel&)> act;
  const char* log;
};

const EventCase kEventCases[] = {
    {"CheckBoxLeftClick", [](Panel& p) { testing_qt::click(p.check, Qt::LeftButton, p.check->ClickPoint()); },
     "chk.down chk.change chk.up "},
    {"CheckBoxRightClickOnlyPressAndRelease",
     [](Panel& p) { testing_qt::click(p.check, Qt::RightButton, p.check->ClickPoint()); }, "chk.down chk.up "},
    {"CheckBoxSpaceKeyOnlyChange", [](Panel& p) { press_key(p.check, Qt::Key_Space, " "); }, "chk.change "},
    {"CheckBoxSetFromCode", [](Panel& p) { p.check->SetValue(1); }, "chk.change "},
    {"CheckBoxSetToSameValue", [](Panel& p) { p.check->SetValue(0); }, ""},
    {"OptionLeftClickSelects", [](Panel& p) { testing_qt::click(p.second, Qt::LeftButton, p.second->ClickPoint()); },
     "optB.down optB.click optB.up "},
    {"OptionSelectedFromCode", [](Panel& p) { p.second->SetValue(true); }, "optB.click "},
    {"OptionAlreadySelectedRunsNoClick",
     [](Panel& p) {
       p.second->SetValue(true);
       p.log.clear();
       testing_qt::click(p.second, Qt::LeftButton, p.second->ClickPoint());
     },
     "optB.down optB.up "},
    {"OptionClearedByOtherRunsNothing", [](Panel& p) { p.first->SetValue(true); }, ""},
    {"OptionRightClickSelectsNothing",
     [](Panel& p) { testing_qt::click(p.second, Qt::RightButton, p.second->ClickPoint()); }, "optB.down optB.up "},
    {"ButtonLeftClick", [](Panel& p) { testing_qt::click(p.button); }, "cmd.down cmd.click cmd.up "},
    {"ButtonMiddleClick", [](Panel& p) { testing_qt::click(p.button, Qt::MiddleButton); }, "cmd.down cmd.up "},
    {"ButtonClickFromCode", [](Panel& p) { p.button->click(); }, "cmd.click "},
};

class ControlEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(ControlEvents, RunInOrder) {
  Panel panel;
  panel.log.clear();
  GetParam().act(panel);
  EXPECT_EQ(panel.log, GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(Model, ControlEvents, ::testing::ValuesIn(kEventCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ControlEvents, AGreyedCheckBoxIsSetByCodeAndAClickTicksIt) {
  Panel panel;
  panel.log.clear();
  panel.check->SetValue(2);
  EXPECT_EQ(panel.check->Value(), 2);
  EXPECT_EQ(panel.log, "chk.change ");
  testing_qt::click(panel.check, Qt::LeftButton, panel.check->ClickPoint());
  EXPECT_EQ(panel.check->Value(), 1);
  testing_qt::click(panel.check, Qt::LeftButton, panel.check->ClickPoint());
  EXPECT_EQ(panel.check->Value(), 0);  // a person never greys a box
  EXPECT_EQ(panel.log, "chk.change chk.down chk.change chk.up chk.down chk.change chk.up ");
}

TEST(ControlEvents, OptionButtonsOfOneFrameExcludeEachOther) {
  Panel panel;
  panel.second->SetValue(true);
  EXPECT_FALSE(panel.first->Value());
  panel.second->SetValue(false);  // a group never loses its selection
  EXPECT_TRUE(panel.second->Value());
}

TEST(ListBoxEvents, ClickRunsWhenTheSelectionChanges) {
  testing_qt::app();
  ListBox list("lst", false);
  int clicks = 0;
  QObject::connect(&list, &ListBox::Click, [&] { ++clicks; });
  for (const char* item : {"RANG", "ANG", "TIME"}) list.AddItem(item);

  list.SetListIndex(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list.Text(), "ANG");
  list.SetListIndex(1);  // the same item again
  EXPECT_EQ(clicks, 1);
  list.SetListIndex(-1);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(list.Text(), "");

  list.SetListIndex(2);
  list.Clear();  // clearing runs nothing
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(list.ListCount(), 0);
}

TEST(ListBoxEvents, MouseClickOnAnItemSelectsItAndRunsClick) {
  testing_qt::app();
  ListBox list("lst", false);
  for (const char* item : {"RANG", "ANG"}) list.AddItem(item);
  list.show();
  int clicks = 0;
  QObject::connect(&list, &ListBox::Click, [&] { ++clicks; });
  list.doItemsLayout();
  testing_qt::click(list.viewport(), Qt::LeftButton, list.visualItemRect(list.item(1)).center());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list.Text(), "ANG");
}

TEST(ListBoxEvents, ABadIndexIsRefusedAndChangesNothing) {
  testing_qt::app();
  ListBox list("lst", false);
  list.AddItem("RANG");
  list.SetListIndex(0);
  try {
    list.SetListIndex(1);
    FAIL() << "index 1 of a list of one item was taken";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.number(), 380);
  }
  EXPECT_EQ(list.ListIndex(), 0);
}

TEST(ListBoxSorting, SortedListsIgnoreLetterCaseAndKeepEqualItemsInOrder) {
  testing_qt::app();
  ListBox list("lst", true);
  for (const char* item : {"TIME", "ang", "RANG", "ALT", "Ang"}) list.AddItem(item);
  QStringList order;
  for (int i = 0; i < list.ListCount(); ++i) order << list.List(i);
  EXPECT_EQ(order, (QStringList{"ALT", "ang", "Ang", "RANG", "TIME"}));
  EXPECT_EQ(list.List(7), "");
}

QStringList items_of(const ListBox& list) {
  QStringList items;
  for (int i = 0; i < list.ListCount(); ++i) items << list.List(i);
  return items;
}

TEST(ListBoxSorting, ItemsAddedAtOnceKeepEqualItemsInTheirOrder) {
  testing_qt::app();
  ListBox list("lst", true);
  list.AddItems({"TIME", "ang", "RANG", "ALT", "Ang", "ang"});
  EXPECT_EQ(items_of(list), (QStringList{"ALT", "ang", "Ang", "ang", "RANG", "TIME"}));
}

struct FillCase {
  const char* name;
  bool sorted;
  QStringList there;  // the items before, the first of them selected
};

class ListFill : public ::testing::TestWithParam<FillCase> {};

// The items of a wide file added at once end where adding them one by one
// puts them, and the selected item stays selected; no Click runs.
TEST_P(ListFill, AtOnceAsOneByOne) {
  testing_qt::app();
  QStringList names;
  for (const std::string& name : testing_names::wide_acronyms(5000)) names << QString::fromStdString(name);
  ListBox at_once("lstAtOnce", GetParam().sorted), one_by_one("lstOneByOne", GetParam().sorted);
  for (ListBox* list : {&at_once, &one_by_one}) {
    for (const QString& item : GetParam().there) list->AddItem(item);
    if (list->ListCount() > 0) list->SetListIndex(0);
  }
  const QString selected = at_once.Text();
  int clicks = 0;
  QObject::connect(&at_once, &ListBox::Click, [&] { ++clicks; });

  at_once.AddItems(names);
  for (const QString& name : names) one_by_one.AddItem(name);
  EXPECT_EQ(items_of(at_once), items_of(one_by_one));
  EXPECT_EQ(at_once.ListCount(), names.size() + GetParam().there.size());
  EXPECT_EQ(at_once.ListIndex(), one_by_one.ListIndex());
  EXPECT_EQ(at_once.Text(), selected);
  EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListFill,
                         ::testing::Values(FillCase{"SortedEmpty", true, {}}, FillCase{"InOrderEmpty", false, {}},
                                           FillCase{"SortedWithItems", true, {"m", "B"}},
                                           FillCase{"InOrderWithItems", false, {"m", "B"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextBoxEvents, ChangeRunsForEveryNewTextOnly) {
  testing_qt::app();
  TextBox box("txt");
  int changes = 0, lost = 0;
  QObject::connect(&box, &TextBox::Change, [&] { ++changes; });
  QObject::connect(&box, &TextBox::LostFocus, [&] { ++lost; });
  box.SetText("90");
  box.SetText("90");
  EXPECT_EQ(changes, 1);
  press_key(&box, Qt::Key_5, "5");  // typing: one change per key
  EXPECT_EQ(box.Text(), "905");
  EXPECT_EQ(changes, 2);
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&box, &out);
  EXPECT_EQ(lost, 1);
}

TEST(ComboBoxEvents, ClickForAChosenItemChangeForEditedText) {
  testing_qt::app();
  ComboBox combo("cbo", true, true);
  int clicks = 0, changes = 0;
  QObject::connect(&combo, &ComboBox::Click, [&] { ++clicks; });
  QObject::connect(&combo, &ComboBox::Change, [&] { ++changes; });
  for (const char* item : {"VIMP", "AZIM"}) combo.AddItem(item);
  EXPECT_EQ(combo.List(0), "AZIM");
  const int clicks_from_adding = clicks;  // the first item added is chosen, and moves
  ASSERT_EQ(combo.Text(), "VIMP");
  combo.SetListIndex(0);
  EXPECT_EQ(clicks, clicks_from_adding + 1);
  combo.SetText("DIVE");
  EXPECT_EQ(changes, 1);
  combo.Clear();
  EXPECT_EQ(clicks, clicks_from_adding + 1);
}

TEST(VisibleFlag, IsTheControlsOwnFlagWhateverItsWindowShows) {
  testing_qt::app();
  QWidget window;  // never shown
  auto* frame = new QWidget(&window);
  auto* never_touched = new QWidget(frame);
  auto* hidden = new QWidget(frame);
  auto* shown = new QWidget(frame);
  hidden->hide();
  shown->show();
  frame->hide();
  EXPECT_TRUE(Visible(*never_touched));
  EXPECT_FALSE(Visible(*hidden));
  EXPECT_TRUE(Visible(*shown));
  EXPECT_FALSE(Visible(*frame));
  EXPECT_FALSE(Visible(window));
}

}  // namespace
