#include "platform/help_book.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/file_names.h"
#include "platform/read_all.h"

namespace platform {

namespace {

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string trimmed(const std::string& text, const char* blanks) {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The level of a heading line ("## Title" -> 2), 0 for any other line. A
// heading is one to six "#" followed by a blank or the end of the line.
int heading_level(const std::string& line) {
  const std::size_t marks = line.find_first_not_of('#');
  const std::size_t count = marks == std::string::npos ? line.size() : marks;
  if (count == 0 || count > 6) return 0;
  if (count < line.size() && line[count] != ' ' && line[count] != '\t') return 0;
  return static_cast<int>(count);
}

}  // namespace

HelpBook HelpBook::parse(const std::string& content, const std::string& untitled) {
  HelpBook book;
  HelpSection preface{untitled, 1, {}};
  HelpSection* current = &preface;
  std::istringstream lines(content);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (const int level = heading_level(line)) {
      book.sections_.push_back({trimmed(line.substr(level), " \t"), level, {}});
      current = &book.sections_.back();
    } else {
      current->text += line + "\n";
    }
  }
  for (HelpSection& section : book.sections_) section.text = trimmed(section.text, "\n");
  preface.text = trimmed(preface.text, "\n");
  if (!trimmed(preface.text, " \t\n").empty()) book.sections_.insert(book.sections_.begin(), preface);
  return book;
}

std::optional<HelpBook> HelpBook::load(const std::string& path) {
  if (!names::file_exists(path)) return std::nullopt;
  const std::optional<std::string> content = read_all(names::resolve(path));
  if (!content) return std::nullopt;
  return parse(*content, names::file_part(path));
}

std::vector<std::size_t> HelpBook::search(const std::string& keyword) const {
  const std::string key = lower(trimmed(keyword, " \t"));
  std::vector<std::size_t> in_title, in_text;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    if (lower(sections_[i].title).find(key) != std::string::npos)
      in_title.push_back(i);
    else if (lower(sections_[i].text).find(key) != std::string::npos)
      in_text.push_back(i);
  }
  in_title.insert(in_title.end(), in_text.begin(), in_text.end());
  return in_title;
}

}  // namespace platform
