// A window's list box as a list that a lower layer fills (the acronyms of a
// data file, for one).
#pragma once

#include <QString>

#include "platform/text_list.h"
#include "platform/widgets/controls.h"

namespace platform::widgets {

class ListBoxTextList : public platform::TextList {
 public:
  explicit ListBoxTextList(ListBox& box) : box_(box) {}
  void Clear() override { box_.Clear(); }
  void AddItem(const std::string& item) override { box_.AddItem(QString::fromStdString(item)); }

 private:
  ListBox& box_;
};

}  // namespace platform::widgets
