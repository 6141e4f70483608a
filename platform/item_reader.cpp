#include "platform/item_reader.h"

#include <optional>
#include <string_view>

#include "platform/file_table.h"
#include "platform/numbers.h"
#include "platform/run_error.h"

namespace platform {

namespace {

bool is_blank(int c) { return c == ' ' || c == '\t'; }
bool is_line_end(int c) { return c == '\r' || c == '\n'; }

// Blanks, tabs and line ends before an item; false when the file ends there.
bool skip_to_item(File& file) {
  int c;
  while ((c = file.peek()) != -1 && (is_blank(c) || is_line_end(c))) file.get();
  return c != -1;
}

// CR LF, a lone LF or a lone CR, when one is next.
void consume_line_end(File& file) {
  const int c = file.peek();
  if (c == '\r') {
    file.get();
    if (file.peek() == '\n') file.get();
  } else if (c == '\n') {
    file.get();
  }
}

// The delimiter that ends an item: one comma, or a line end.
ItemEnd consume_delimiter(File& file) {
  const int c = file.peek();
  if (c == ',') {
    file.get();
    return ItemEnd::Comma;
  }
  if (is_line_end(c)) {
    consume_line_end(file);
    return ItemEnd::LineEnd;
  }
  return c == -1 ? ItemEnd::FileEnd : ItemEnd::Item;
}

// Whether the end of the file follows an item that ended at `end`, with
// no blank or line end between (`blank_before`: a blank came right before
// the end): the file may end inside the item (NumberItem::open_at_end).
bool open_at_file_end(File& file, ItemEnd end, bool blank_before) {
  return file.peek() == -1 && (end == ItemEnd::Comma || (end == ItemEnd::FileEnd && !blank_before));
}

// A quoted string from its opening quote: the text up to the closing quote
// ("" inside stands for one quote), or up to the line end when the closing
// quote is missing. Whatever follows the closing quote up to the delimiter
// is dropped, and the delimiter consumed. `open_at_end`: NumberItem's.
std::string read_quoted(File& file, ItemEnd* end = nullptr, bool* open_at_end = nullptr) {
  int last = file.get();  // the opening quote
  std::string text;
  int c;
  while ((c = file.peek()) != -1 && !is_line_end(c)) {
    last = file.get();
    if (c == '"') {
      if (file.peek() != '"') break;
      file.get();
    }
    text.push_back(static_cast<char>(c));
  }
  while ((c = file.peek()) != -1 && c != ',' && !is_line_end(c)) last = file.get();
  const ItemEnd ended = consume_delimiter(file);
  if (end != nullptr) *end = ended;
  if (open_at_end != nullptr) {
    *open_at_end = open_at_file_end(file, ended, is_blank(last));
  }
  return text;
}

// The characters of a number item: up to a comma, a blank or a line end.
// Kept in place without allocating for items of ordinary length.
class NumberText {
 public:
  void push(char c) {
    if (size_ < sizeof small_) {
      small_[size_++] = c;
    } else {
      if (large_.empty()) large_.assign(small_, size_);
      large_.push_back(c);
      ++size_;
    }
  }
  std::string_view view() const {
    return large_.empty() ? std::string_view(small_, size_) : std::string_view(large_);
  }

 private:
  char small_[64];
  std::size_t size_ = 0;
  std::string large_;
};

}  // namespace

std::string read_line(File& file) {
  if (file.peek() == -1) throw RunError(err::kInputPastEnd);
  std::string line;
  int c;
  while ((c = file.peek()) != -1 && !is_line_end(c)) line.push_back(static_cast<char>(file.get()));
  consume_line_end(file);
  return line;
}

std::string read_string_item(File& file) {
  if (!skip_to_item(file)) throw RunError(err::kInputPastEnd);
  if (file.peek() == '"') return read_quoted(file);
  std::string text;
  int c;
  while ((c = file.peek()) != -1 && c != ',' && !is_line_end(c)) text.push_back(static_cast<char>(file.get()));
  while (!text.empty() && is_blank(text.back())) text.pop_back();
  consume_delimiter(file);
  return text;
}

double read_number_item(File& file) {
  NumberItem item;
  if (!take_number_item(file, item)) throw RunError(err::kInputPastEnd);
  // The item is consumed either way, so reading can go on after a mismatch.
  if (item.error != 0) throw RunError(item.error);
  return item.value;
}

bool take_number_item(File& file, NumberItem& item) {
  if (!skip_to_item(file)) return false;
  int c = file.peek();
  item.error = 0;
  item.glued = false;
  std::optional<double> value;
  const auto convert = [&](std::string_view text) {
    try {
      value = parse_number(text);
      if (!value) item.error = err::kTypeMismatch;
    } catch (const RunError& e) {
      item.error = e.number();
    }
    if (item.error != 0) item.text.assign(text);
  };
  if (c == '"') {
    const std::string text = read_quoted(file, &item.end, &item.open_at_end);
    convert(text);
    if (item.error != 0) item.text = '"' + item.text + '"';
  } else {
    NumberText text;
    while ((c = file.peek()) != -1 && c != ',' && !is_blank(c) && !is_line_end(c)) {
      text.push(static_cast<char>(file.get()));
    }
    const bool blank_after = is_blank(file.peek());
    // Blanks after the number, then one comma or a line end.
    while (is_blank(file.peek())) file.get();
    item.end = consume_delimiter(file);
    item.open_at_end = open_at_file_end(file, item.end, blank_after);
    if (item.end == ItemEnd::Comma) {
      const int next = file.peek();
      item.glued = !blank_after && next != -1 && !is_blank(next) && !is_line_end(next);
    }
    convert(text.view());
  }
  item.value = value.value_or(0.0);
  return true;
}

std::string text_at(File& file, std::int64_t position) {
  const std::int64_t resume = file.position();
  file.seek(position);
  std::string text;
  int c;
  while ((c = file.peek()) != -1 && (is_blank(c) || is_line_end(c))) file.get();
  while ((c = file.peek()) != -1 && !is_blank(c) && !is_line_end(c)) text.push_back(static_cast<char>(file.get()));
  file.seek(resume);
  return text;
}

std::string quoted_item(std::string_view item) {
  constexpr std::size_t kWhole = 40, kStart = 32;
  if (item.size() <= kWhole) return "\"" + std::string(item) + "\"";
  return "\"" + std::string(item.substr(0, kStart)) + "...\" (" + std::to_string(item.size()) + " characters)";
}

std::int32_t read_int32_item(File& file) { return round_to_int32(read_number_item(file)); }

std::int16_t read_int16_item(File& file) { return round_to_int16(read_number_item(file)); }

bool read_bool_item(File& file) {
  const std::string item = read_string_item(file);
  if (iequals(item, "#TRUE#") || iequals(item, "True")) return true;
  if (iequals(item, "#FALSE#") || iequals(item, "False")) return false;
  const std::optional<double> value = parse_number(item);
  if (!value) throw RunError(err::kTypeMismatch);
  return *value != 0.0;
}

bool only_blanks_remain(File& file) {
  int c = file.peek();
  if (c != -1 && !is_blank(c) && !is_line_end(c)) return false;  // the common case, without a seek
  const std::int64_t start = file.position();
  while ((c = file.peek()) != -1 && (is_blank(c) || is_line_end(c))) file.get();
  file.seek(start);
  return c == -1;
}

}  // namespace platform
