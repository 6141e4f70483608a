// The colour key editor: loading, the two lists, Ok and Cancel, the picker,
// and the settings key values stored by "Save to file" and restored by
// "Restore Default".
#include <QAction>
#include <QTimer>

#include "contour/contour_program.h"
#include "tests/contour/graph_fixture.h"

namespace contour_test {
namespace {

using contour::frmColor;
namespace mb = platform::mb;

class ColourKey : public GraphFixture {
 protected:
  frmColor& editor() { return g->ColorEditor(); }
};

TEST_F(ColourKey, LoadShowsTheStateAndTheKeyColours) {
  open_graph();
  st().MarkerSize = 3;
  st().NumColors = 1;
  st().DataMin = 0.5;
  st().DataMax = 12.25;
  st().RangeLevels[2] = 1.5f;
  g->SetKeyColour(2, 255);
  frmColor e(*program, *g);
  EXPECT_EQ(e.windowTitle(), "Color Values Setup");
  EXPECT_EQ(e.cboSize->Text(), "3");
  EXPECT_EQ(e.cboNumber->Text(), "1");
  EXPECT_EQ(e.cboSize->ListCount(), 11);
  EXPECT_EQ(e.cboNumber->ListCount(), 16);
  EXPECT_EQ(e.txtColor[2]->Text(), "1.5");
  EXPECT_EQ(e.shpColor[2]->FillColor(), 255);
  EXPECT_FALSE(e.shpColor[0]->isHidden());
  EXPECT_TRUE(e.shpColor[1]->isHidden());
  EXPECT_TRUE(e.txtColor[1]->isHidden());
  EXPECT_EQ(e.lblCmin->Caption(), "Data Min = 0.5");
  EXPECT_EQ(e.lblCmax->Caption(), "Data Max = 12.25");
}

TEST_F(ColourKey, ListsSetCountAndMarkerSize) {
  open_graph();
  frmColor& e = editor();
  e.cboNumber->SetListIndex(7);  // "8"
  EXPECT_EQ(st().NumColors, 8);
  EXPECT_TRUE(e.shpColor[8]->isHidden());
  e.cboSize->SetListIndex(10);  // "10"
  EXPECT_EQ(st().MarkerSize, 10);
  EXPECT_EQ(e.cboSize->Text(), "10");
  e.cboSize->SetListIndex(0);  // "0"
  EXPECT_EQ(st().MarkerSize, 1);
  e.cboSize->SetText("99999");
  e.cboSize_Click();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Error in data, Retry");
  EXPECT_EQ(boxes()[0].title, "Contour - Pixel Size");
  EXPECT_EQ(st().MarkerSize, 1);
}

struct OkCase {
  const char* name;
  std::vector<const char*> bounds;  // the first boxes; the rest continue by 1
  bool change_count;
  bool user_ranges;
};
class ColourKeyOk : public ColourKey, public ::testing::WithParamInterface<OkCase> {};

TEST_P(ColourKeyOk, DecidesUserRangesAndWritesTheKey) {
  open_graph();
  frmColor& e = editor();
  for (int k = 0; k < 16; ++k) e.txtColor[k]->SetText(QString::number(k));
  for (std::size_t k = 0; k < GetParam().bounds.size(); ++k) e.txtColor[k]->SetText(GetParam().bounds[k]);
  if (GetParam().change_count) e.cboNumber->SetListIndex(3);
  e.shpColor[4]->SetFillColor(65535);
  e.cmdIExit_Click();
  EXPECT_EQ(st().UserRanges, GetParam().user_ranges);
  EXPECT_EQ(g->lblColor[15]->Caption(), "15");
  EXPECT_EQ(g->KeyColour(4), 65535);
  EXPECT_EQ(st().RangeLevels[15], 15.0f);
}
INSTANTIATE_TEST_SUITE_P(Bounds, ColourKeyOk,
                         ::testing::Values(OkCase{"rising", {}, false, true},
                                           OkCase{"equal_neighbours", {"0", "1", "1"}, false, false},
                                           OkCase{"negative_first", {"-1"}, false, false},
                                           OkCase{"not_a_number", {"0", "abc"}, false, false},
                                           OkCase{"count_changed", {"0", "0"}, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColourKey, TextThatIsNoNumberShowsZeroOnTheKey) {
  open_graph();
  frmColor& e = editor();
  e.txtColor[3]->SetText("abc");
  e.cmdIExit_Click();
  EXPECT_EQ(g->lblColor[3]->Caption(), "0");
}

TEST_F(ColourKey, CancelPutsBackSizeAndCount) {
  open_graph();
  st().MarkerSize = 3;
  st().NumColors = 16;
  frmColor* e = new frmColor(*program, *g);
  e->cboSize->SetListIndex(7);
  e->cboNumber->SetListIndex(4);
  e->cmdICancel_Click();
  EXPECT_EQ(st().MarkerSize, 3);
  EXPECT_EQ(st().NumColors, 16);
  EXPECT_FALSE(st().UserRanges);
}

TEST_F(ColourKey, PickerChoosesAndBlackOrCancelLeavesTheSwatch) {
  open_graph();
  frmColor& e = editor();
  const contour::ColorValue before = e.shpColor[9]->FillColor();
  // Ok without a click picks swatch 0.
  e.show_picker = [](contour::frmPick& p) { p.cmdOk_Click(); };
  const QRect r9 = e.SwatchRect(9);
  e.Form_MouseUp(r9.center().x(), r9.center().y());  // a hidden swatch is hit all the same
  EXPECT_EQ(e.shpColor[9]->FillColor(), 4194368);
  e.show_picker = [](contour::frmPick& p) {
    const QRect r = p.SwatchRect(19);
    p.Form_MouseUp(r.center().x(), r.center().y());
    p.cmdOk_Click();
  };
  e.Form_MouseUp(r9.center().x(), r9.center().y());
  EXPECT_EQ(e.shpColor[9]->FillColor(), 4194368);  // black leaves it
  e.show_picker = [](contour::frmPick& p) { p.cmdCancel_Click(); };
  e.Form_MouseUp(r9.center().x(), r9.center().y());
  EXPECT_EQ(st().PickedColor, -1);
  EXPECT_NE(before, 4194368);
}

TEST_F(ColourKey, PickerBordersFollowTheSelection) {
  open_graph();
  contour::frmPick p(st());
  EXPECT_EQ(st().PickedColor, -1);
  const QRect a = p.SwatchRect(3), b = p.SwatchRect(14);
  p.Form_MouseUp(a.center().x(), a.center().y());
  EXPECT_EQ(p.shpColor[3]->BorderColor(), contour::kWhite);
  p.Form_MouseUp(b.center().x(), b.center().y());
  EXPECT_EQ(p.shpColor[3]->BorderColor(), contour::kBlack);
  EXPECT_EQ(p.shpColor[14]->BorderColor(), contour::kWhite);
  p.Form_MouseUp(1, 1);  // outside every swatch: the selection stays
  EXPECT_EQ(p.SelectedSwatch, 14);
  p.cmdOk_Click();
  EXPECT_EQ(st().PickedColor, 192);
}

TEST_F(ColourKey, SaveThenRestoreGivesBackColoursCountAndSize) {
  open_graph();
  frmColor& e = editor();
  e.shpColor[0]->SetFillColor(255);
  e.shpColor[15]->SetFillColor(4194368);
  e.cboNumber->SetText("8");
  e.cboSize->SetText("3");
  e.txtColor[2]->SetText("2.5");
  e.txtColor[3]->SetText("x");
  e.cmdSave_Click();
  EXPECT_EQ(setting("color0"), " 255");
  EXPECT_EQ(setting("color15"), " 4194368");
  EXPECT_EQ(setting("npoints"), "8");
  EXPECT_EQ(setting("Psize"), "3");
  EXPECT_EQ(setting("range2"), " 2.5");
  EXPECT_EQ(setting("range3"), " 0");
  // Another editor: Restore Default reads them back.
  st().DefaultRanges[5] = 7.25f;
  frmColor* other = new frmColor(*program, *g);
  other->cmdRestore_Click();
  EXPECT_EQ(other->shpColor[0]->FillColor(), 255);
  EXPECT_EQ(other->shpColor[15]->FillColor(), 4194368);
  EXPECT_EQ(st().NumColors, 8);
  EXPECT_EQ(other->cboNumber->Text(), "8");
  EXPECT_EQ(st().MarkerSize, 3);
  EXPECT_EQ(other->cboSize->Text(), "2");
  EXPECT_EQ(other->txtColor[5]->Text(), "7.25");
  EXPECT_EQ(st().RangeLevels[5], 7.25f);
  EXPECT_TRUE(other->shpColor[8]->isHidden());
  other->cmdICancel_Click();
  // The graph window's next load reads them too.
  delete g.data();
  open_graph();
  EXPECT_EQ(g->KeyColour(0), 255);
  EXPECT_EQ(st().NumColors, 8);
  EXPECT_EQ(st().MarkerSize, 2);
}

// Regression: an editor that had unloaded itself (its deletion still
// pending) called back into a graph window that was itself being deleted.
// The sanitizer run catches the call; here it shows as nothing left behind.
TEST_F(ColourKey, AnEditorStillPendingDeletionGoesQuietlyWithTheGraph) {
  open_graph();
  QPointer<frmColor> e(&editor());
  e->cmdICancel_Click();
  ASSERT_TRUE(e);  // deleted later
  delete g.data();
  EXPECT_FALSE(e);
}

TEST_F(ColourKey, AlterCopiesTheKeyLabelsAndShowsTheEditorModally) {
  open_graph();
  g->mnuColorKey->trigger();  // shown already: Alter keeps its labels
  g->lblColor[4]->SetCaption("42");
  bool seen = false;
  QTimer::singleShot(0, [&] {
    frmColor& e = editor();
    seen = e.isVisible() && e.txtColor[4]->Text() == "42";
    e.cmdIExit->click();
  });
  g->mnuAlter->trigger();
  testing_qt::settle();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(g->mnuColorKey->isChecked());
  EXPECT_EQ(g->lblColor[4]->Caption(), "42");
}

}  // namespace
}  // namespace contour_test
