// A list that a lower layer fills with texts, one item at a time: a window's
// list box or combo box, or a plain list in a test. Keeps the layers that
// fill it free of widgets.
#pragma once

#include <string>
#include <vector>

namespace platform {

class TextList {
 public:
  virtual ~TextList() = default;
  virtual void Clear() = 0;
  virtual void AddItem(const std::string& item) = 0;
  // The items added in order, as AddItem adds them one by one; a list that
  // can take them at once does so in linear time (a sorted one: one sort).
  virtual void AddItems(const std::vector<std::string>& items) {
    for (const std::string& item : items) AddItem(item);
  }
};

}  // namespace platform
