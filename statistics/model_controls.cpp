#include "statistics/model_controls.h"

#include <algorithm>

#include "platform/numbers.h"
#include "platform/run_error.h"

namespace statistics {

void CheckBox::SetValue(int value) {
  if (value == value_) return;
  value_ = value;
  if (on_click) on_click();
}

void OptionButton::SetValue(bool value) {
  if (!value) {
    value_ = false;
    return;
  }
  if (value_) return;
  group_->select(*this);
}

OptionGroup::OptionGroup(int first_index, const std::vector<std::string>& captions) : first_(first_index) {
  for (std::size_t i = 0; i < captions.size(); ++i) {
    auto button = std::make_unique<OptionButton>();
    button->Caption = captions[i];
    button->group_ = this;
    button->index_ = first_index + static_cast<int>(i);
    buttons_.push_back(std::move(button));
  }
}

OptionButton& OptionGroup::operator()(int index) {
  return const_cast<OptionButton&>(static_cast<const OptionGroup&>(*this)(index));
}

const OptionButton& OptionGroup::operator()(int index) const {
  if (index < first_ || index > last_index())
    throw platform::RunError(control_err::kNoSuchElement,
                             "Control array element '" + std::to_string(index) + "' doesn't exist");
  return *buttons_[static_cast<std::size_t>(index - first_)];
}

int OptionGroup::Selected() const {
  for (const auto& b : buttons_)
    if (b->value_) return b->index_;
  return 0;
}

void OptionGroup::for_each(const std::function<void(OptionButton&)>& f) {
  for (auto& b : buttons_) f(*b);
}

void OptionGroup::select(OptionButton& chosen) {
  for (auto& b : buttons_) b->value_ = false;
  chosen.value_ = true;
  if (on_click) on_click(chosen.index_);
}

void ListBox::Clear() {
  items_.clear();
  list_index_ = -1;
}

void ListBox::AddItem(const std::string& item) {
  if (!sorted_) {
    items_.push_back(item);
    return;
  }
  const std::string key = platform::to_upper(item);
  auto at = std::upper_bound(items_.begin(), items_.end(), key, [](const std::string& k, const std::string& existing) {
    return k < platform::to_upper(existing);
  });
  const int position = static_cast<int>(at - items_.begin());
  items_.insert(at, item);
  if (list_index_ >= position) ++list_index_;
}

void ListBox::AddItems(const std::vector<std::string>& items) {
  if (sorted_ && !items_.empty()) {
    for (const std::string& item : items) AddItem(item);  // each in its place among the items there
    return;
  }
  if (!sorted_) {
    items_.insert(items_.end(), items.begin(), items.end());
    return;
  }
  // Into an empty sorted list: a stable sort on the capitals puts them where
  // adding them one by one would.
  std::vector<std::pair<std::string, const std::string*>> keyed;
  keyed.reserve(items.size());
  for (const std::string& item : items) keyed.emplace_back(platform::to_upper(item), &item);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  items_.reserve(items.size());
  for (const auto& [key, item] : keyed) items_.push_back(*item);
}

void ListBox::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) throw platform::RunError(platform::err::kInvalidCall);
  items_.erase(items_.begin() + index);
  if (list_index_ == index)
    list_index_ = -1;
  else if (list_index_ > index)
    --list_index_;
}

const std::string& ListBox::List(int index) const {
  if (index < 0 || index >= ListCount())
    throw platform::RunError(control_err::kInvalidIndex, "Invalid property array index");
  return items_[static_cast<std::size_t>(index)];
}

void ListBox::SetListIndex(int index) {
  if (index < -1 || index >= ListCount())
    throw platform::RunError(control_err::kInvalidValue, "Invalid property value");
  if (index == list_index_) return;
  list_index_ = index;
  if (on_click) on_click();
}

std::string ListBox::Text() const {
  return list_index_ < 0 ? std::string() : items_[static_cast<std::size_t>(list_index_)];
}

platform::FileDialogRequest FileDialogControl::request() const {
  platform::FileDialogRequest r;
  r.title = DialogTitle;
  r.filter = Filter;
  r.file_name = FileName;
  r.default_ext = DefaultExt;
  r.flags = Flags;
  r.change_directory = false;
  return r;
}

bool FileDialogControl::take(const std::optional<std::string>& chosen) {
  if (chosen) {
    FileName = *chosen;
    return true;
  }
  if (CancelError) throw platform::RunError(control_err::kCancelSelected, "Cancel was selected.");
  return false;
}

bool FileDialogControl::ShowOpen(platform::UiService& ui) { return take(ui.open_file_dialog(request())); }

bool FileDialogControl::ShowSave(platform::UiService& ui) { return take(ui.save_file_dialog(request())); }

bool IsDialogCancel(const std::exception& e) {
  const auto* run_error = dynamic_cast<const platform::RunError*>(&e);
  return run_error && run_error->number() == control_err::kCancelSelected;
}

}  // namespace statistics
