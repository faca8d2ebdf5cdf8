// Texts that carry their code page in their type. The host exchanges texts
// in the OEM page and the file functions run in it; the plugin works in the
// ANSI page, as do the environment and the shell; Linux names are UTF-8.
// Each page is a type of its own over std::string, so a text in one page
// passed where another is expected does not compile: the conversions
// (platform/code_page.h, host/host_api.h, and the UTF-8 ones of the POSIX
// stand-ins) are the only way from one to another. A text enters a page
// explicitly (the constructor) where its page is known, and leaves it
// (str(), view(), c_str()) where an untyped interface takes it.
//
// Where a text is only read, a borrowed view of it keeps its page too:
// PageView over any text, PageChars over a text ended by a NUL that someone
// else keeps (the host's language texts). Either is made from the owning
// text of its page without a copy, or explicitly from bytes whose page is
// known; an owning text is made from either only explicitly (a copy).
//
// Concatenation and comparison stay within one page. The ASCII characters
// are the same in every page in use, so a page's text may be extended by
// one of them.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace tavrin::platform {

template <class Page>
class PageText;

template <class Page>
class PageView {
 public:
  PageView() = default;
  explicit PageView(std::string_view text) : text_(text) {}
  PageView(const PageText<Page>& text) : text_(text.view()) {}
  // A temporary would leave the view dangling.
  PageView(PageText<Page>&&) = delete;

  std::string_view view() const { return text_; }
  bool empty() const { return text_.empty(); }
  std::size_t size() const { return text_.size(); }

 private:
  std::string_view text_;
};

template <class Page>
class PageChars {
 public:
  // REQUIRES: text is not null and outlives the view.
  explicit PageChars(const char* text) : text_(text) {}
  PageChars(const PageText<Page>& text) : text_(text.c_str()) {}
  PageChars(PageText<Page>&&) = delete;

  const char* c_str() const { return text_; }
  std::string_view view() const { return text_; }
  operator PageView<Page>() const { return PageView<Page>(view()); }

 private:
  const char* text_;
};

template <class Page>
class PageText {
 public:
  PageText() = default;
  explicit PageText(std::string text) : text_(std::move(text)) {}
  explicit PageText(PageView<Page> text) : text_(text.view()) {}
  explicit PageText(PageChars<Page> text) : text_(text.c_str()) {}

  const std::string& str() const& { return text_; }
  std::string str() && { return std::move(text_); }
  std::string_view view() const { return text_; }
  const char* c_str() const { return text_.c_str(); }
  bool empty() const { return text_.empty(); }
  std::size_t size() const { return text_.size(); }
  // A part of the text is in the same page.
  PageText substr(std::size_t pos, std::size_t n = std::string::npos) const {
    return PageText(text_.substr(pos, n));
  }

  PageText& operator+=(const PageText& more) {
    text_ += more.text_;
    return *this;
  }
  // REQUIRES: c is ASCII.
  PageText& operator+=(char c) {
    text_ += c;
    return *this;
  }
  friend PageText operator+(PageText a, const PageText& b) {
    return std::move(a += b);
  }
  friend PageText operator+(PageText a, char c) { return std::move(a += c); }

  friend bool operator==(const PageText& a, const PageText& b) {
    return a.text_ == b.text_;
  }
  friend bool operator!=(const PageText& a, const PageText& b) {
    return a.text_ != b.text_;
  }
  friend bool operator<(const PageText& a, const PageText& b) {
    return a.text_ < b.text_;
  }
  // The bytes as they are, for test failures and logs.
  friend std::ostream& operator<<(std::ostream& out, const PageText& text) {
    return out << text.text_;
  }

 private:
  std::string text_;
};

struct OemPage {};
struct AnsiPage {};
struct Utf8Page {};

// The host's texts and the file functions' names.
using OemText = PageText<OemPage>;
// The plugin's working texts, the environment's and the shell's.
using AnsiText = PageText<AnsiPage>;
// Linux file names and variables, inside the POSIX stand-ins.
using Utf8Text = PageText<Utf8Page>;

using OemView = PageView<OemPage>;
using AnsiView = PageView<AnsiPage>;
// The host's language texts, which it keeps.
using OemChars = PageChars<OemPage>;

}  // namespace tavrin::platform
