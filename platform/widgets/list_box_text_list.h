// A window's list box as a list that a lower layer fills (the acronyms of a
// data file, for one).
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "platform/text_list.h"
#include "platform/widgets/controls.h"

namespace platform::widgets {

class ListBoxTextList : public platform::TextList {
 public:
  explicit ListBoxTextList(ListBox& box) : box_(box) {}
  void Clear() override { box_.Clear(); }
  void AddItem(const std::string& item) override { box_.AddItem(QString::fromStdString(item)); }
  void AddItems(const std::vector<std::string>& items) override {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) texts << QString::fromStdString(item);
    box_.AddItems(texts);
  }

 private:
  ListBox& box_;
};

}  // namespace platform::widgets
