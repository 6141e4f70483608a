// A list that a lower layer fills with texts, one item at a time: a window's
// list box or combo box, or a plain list in a test. Keeps the layers that
// fill it free of widgets.
#pragma once

#include <string>

namespace platform {

class TextList {
 public:
  virtual ~TextList() = default;
  virtual void Clear() = 0;
  virtual void AddItem(const std::string& item) = 0;
};

}  // namespace platform
