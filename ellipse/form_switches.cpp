#include "ellipse/form_switches.h"

#include <initializer_list>
#include <string>

#include "ellipse/ellipse_context.h"

namespace ellipse {

namespace {

void set_all(ElipForm& form, std::initializer_list<std::string> controls, bool flag) {
  for (const std::string& c : controls) form.SetEnabled(c, flag);
}

}  // namespace

void SetFileFrameEnabled(ElipForm& form, bool flag) {
  set_all(form, {"fraFile", "lblName", "lblTitle", "lblNameBox", "lblTitleBox"}, flag);
}

void SetInputFrameEnabled(ElipForm& form, bool flag) {
  form.SetEnabled("fraInput", flag);
  for (int i = 1; i <= 8; ++i) form.SetEnabled(kColumnBoxes[i], flag);
  form.SetEnabled(ctl::txtEllip, flag);
  for (int i = 1; i <= 8; ++i) form.SetEnabled(kColumnButtons[i], flag);
  form.SetEnabled("lblEllip", flag);
}

void SetIconEnabled(ElipForm& form, int slot, bool flag) {
  for (const char* stem : {"fraIcon", "lblFile", "lblIcnFName", "lblSS", "txticmag", "txtcen", "lblSig", "txticAng",
                           "lblAng", "cboIcon", "lblIcTit", "lblCen", "txtIcSig"})
    form.SetEnabled(slot_control(stem, slot), flag);
}

void EnableLogVis(ElipForm& form, bool flag) {
  SetFileFrameEnabled(form, flag);
  SetInputFrameEnabled(form, flag);
  for (int slot = 1; slot <= kSlotCount; ++slot) SetIconEnabled(form, slot, flag);
  set_all(form, {"fraAcronym", "lstAcronyms", ctl::cmdContinue}, flag);
}

void SetFramesEnabled(ElipForm& form, bool flag) {
  set_all(form, {"fraFile", "fraInput", "fraAcronym"}, flag);
  for (int slot = 1; slot <= kSlotCount; ++slot) SetIconEnabled(form, slot, flag);
}

void EnableDataFrames(ElipForm& form) {
  set_all(form, {"fraFile", "fraInput", "fraAcronym"}, true);
  for (int slot = 1; slot <= kSlotCount; ++slot) SetIconEnabled(form, slot, false);
}

void ResetForm(EllipseContext& ctx) {
  EllipseState& s = ctx.state;
  ElipForm& form = ctx.form;
  s.CurrentColor = kColorBlack;
  form.SetText(ctl::lblNameBox, "");
  form.SetText(ctl::lblTitleBox, "");
  form.StatusPanel2.clear();
  form.Acronyms.clear();
  form.AcronymIndex = -1;
  for (int i = 1; i <= 7; ++i) form.SetText(kColumnBoxes[i], kRequired);
  form.SetText(ctl::txtEllip, "50");
  set_all(form, {"mnuICON1", "mnuICON2", "mnuICON3", "mnuSave", "mnuSaveAs", "mnuPrintScreen"}, false);
  s.AcroPos.fill(0);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    s.IconSel[slot] = false;
    s.IconNum[slot] = 0;
    s.IconMag[slot] = 1;
    s.IconFlags[slot] = kIconFlagsAtStart;
    form.SetText(slot_control("txticAng", slot), "N");
    form.SetText(slot_control("txtIcSig", slot), "Y");
    form.SetText(slot_control("txtcen", slot), "Mean");
    form.SetText(slot_control("txticmag", slot), "1");
    form.IconList[slot].clear();
    form.SetText(slot_control("cboIcon", slot), kRequired);
  }
  for (int row = 1; row <= 101; ++row)
    for (int column = 1; column <= 310; ++column) s.Seg.SegTable(row, column) = 0;
}

void SetNumControls(EllipseContext& ctx) {
  ctx.state.CurrentColor = kColorBlack;
  ctx.form.SetEnabled(ctl::txtNum, true);
  ctx.form.SetEnabled(ctl::cmdNum, ctx.InputTrajFile().NumAcros() >= 8);
}

}  // namespace ellipse
