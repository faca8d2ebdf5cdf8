// The process's OEM and ANSI pages without Windows: chosen once from the
// environment, decoded once with iconv, and then served from tables.
#include "platform/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/posix/code_page_internal.h"
#include "platform/posix/code_page_tables.h"
#include "platform/unicode_text.h"

namespace tavrin::platform {

namespace {

constexpr unsigned char kDefaultByte = '?';

// The build for the Linux host takes texts as the system has them: both
// pages are UTF-8, conversions between them change nothing.
#if defined(TAVRIN_NATIVE_POSIX)
constexpr bool kUtf8Texts = true;
#else
constexpr bool kUtf8Texts = false;
#endif
constexpr unsigned kUtf8Page = 65001;

struct PagePair {
  unsigned oem;
  unsigned ansi;
};

// "866,1251"; anything else is no pair.
bool ParsePagePair(const char* text, PagePair* pair) {
  if (text == nullptr) return false;
  char* end = nullptr;
  const unsigned long oem = std::strtoul(text, &end, 10);
  if (end == text || *end != ',') return false;
  const char* second = end + 1;
  const unsigned long ansi = std::strtoul(second, &end, 10);
  if (end == second || *end != '\0' || oem == 0 || ansi == 0 || oem > 65535 ||
      ansi > 65535) {
    return false;
  }
  *pair = {static_cast<unsigned>(oem), static_cast<unsigned>(ansi)};
  return true;
}

// The locale the process's texts are in, looked up as the C library does:
// LC_ALL, then LC_CTYPE, then LANG. A Russian locale gets the Russian pair,
// every other one the Western pair.
PagePair PagesFromLocale() {
  const char* locale = nullptr;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  if (locale != nullptr && std::strncmp(locale, "ru", 2) == 0 &&
      (locale[2] == '\0' || locale[2] == '_' || locale[2] == '.' ||
       locale[2] == '@')) {
    return {866, 1251};
  }
  return {437, 1252};
}

PagePair ChoosePages() {
  if (kUtf8Texts) return {kUtf8Page, kUtf8Page};
  PagePair pair{};
  if (ParsePagePair(std::getenv("TAVRIN_CODEPAGES"), &pair)) return pair;
  return PagesFromLocale();
}

class IconvHolder {
 public:
  explicit IconvHolder(iconv_t handle) : handle_(handle) {}
  ~IconvHolder() {
    if (IsOpen()) iconv_close(handle_);
  }
  IconvHolder(const IconvHolder&) = delete;
  IconvHolder& operator=(const IconvHolder&) = delete;
  bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Get() const { return handle_; }

 private:
  iconv_t handle_;
};

// A converter from the page to UTF-32, under whichever name this iconv
// knows the page by.
iconv_t OpenDecoder(unsigned page) {
  const std::string number = std::to_string(page);
  for (const char* prefix : {"CP", "IBM", "WINDOWS-"}) {
    const std::string name = prefix + number;
    iconv_t handle = iconv_open("UTF-32LE", name.c_str());
    if (handle != reinterpret_cast<iconv_t>(-1)) return handle;
  }
  return reinterpret_cast<iconv_t>(-1);
}

// Characters of one page to its bytes, with the best fit for the others.
class PageEncoder {
 public:
  PageEncoder(unsigned page, const posix::PageChars& chars) : page_(page) {
    for (unsigned b = 256; b-- > 0;)
      bytes_[chars[b]] = static_cast<unsigned char>(b);
  }

  unsigned char Encode(char32_t c) const {
    const auto own = bytes_.find(c);
    if (own != bytes_.end()) return own->second;
    const posix::BestFitEntry* begin = posix::kBestFit;
    const posix::BestFitEntry* end = posix::kBestFit + posix::kBestFitCount;
    const auto fit = std::lower_bound(
        begin, end, std::make_pair(page_, c),
        [](const posix::BestFitEntry& e,
           const std::pair<unsigned, char32_t>& key) {
          return e.page != key.first ? e.page < key.first
                                     : e.character < key.second;
        });
    if (fit != end && fit->page == page_ && fit->character == c)
      return fit->byte;
    return kDefaultByte;
  }

 private:
  unsigned page_;
  std::unordered_map<char32_t, unsigned char> bytes_;
};

using ByteTable = std::array<unsigned char, 256>;

struct CodePages {
  PagePair pages{};
  bool available = false;
  posix::PageChars oemChars{};
  ByteTable oemToAnsi{};
  ByteTable ansiToOem{};
  posix::PageChars ansiChars{};
  std::unique_ptr<PageEncoder> oemEncoder;
  std::unique_ptr<PageEncoder> ansiEncoder;
};

CodePages BuildCodePages() {
  CodePages cp;
  cp.pages = ChoosePages();
  for (unsigned b = 0; b < 256; ++b) cp.oemChars[b] = cp.ansiChars[b] = b;
  if (kUtf8Texts) return cp;
  if (!posix::DecodePage(cp.pages.oem, &cp.oemChars) ||
      !posix::DecodePage(cp.pages.ansi, &cp.ansiChars)) {
    return cp;
  }
  cp.oemEncoder = std::make_unique<PageEncoder>(cp.pages.oem, cp.oemChars);
  cp.ansiEncoder = std::make_unique<PageEncoder>(cp.pages.ansi, cp.ansiChars);
  for (unsigned b = 0; b < 256; ++b) {
    cp.oemToAnsi[b] = cp.ansiEncoder->Encode(cp.oemChars[b]);
    cp.ansiToOem[b] = cp.oemEncoder->Encode(cp.ansiChars[b]);
  }
  cp.available = true;
  return cp;
}

const CodePages& Pages() {
  static const CodePages pages = BuildCodePages();
  return pages;
}

template <class To, class From>
bool Convert(const From& in, const ByteTable& table, To* out) {
  if (!Pages().available) {
    *out = To(in.str());
    return false;
  }
  std::string converted(in.size(), '\0');
  std::transform(
      in.str().begin(), in.str().end(), converted.begin(), [&table](char c) {
        return static_cast<char>(table[static_cast<unsigned char>(c)]);
      });
  *out = To(std::move(converted));
  return true;
}

// --- Comparison ------------------------------------------------------------

struct Collation {
  const std::uint8_t* primary;
  const std::uint8_t* secondary;
  bool expands;  // the Western page's ligatures count as two letters
};

// The letters of page 1252 that weigh as two: "Æ" as "AE", "ß" as "ss".
const char* Expansion1252(unsigned char b) {
  switch (b) {
    case 0x8C:
      return "OE";
    case 0x9C:
      return "oe";
    case 0xC6:
      return "AE";
    case 0xE6:
      return "ae";
    case 0xDE:
      return "TH";
    case 0xFE:
      return "th";
    case 0xDF:
      return "ss";
    default:
      return nullptr;
  }
}

// Walks the weighted letters of a text (specials and the soft hyphen left
// out), ligatures expanded.
class LetterCursor {
 public:
  LetterCursor(std::string_view text, const Collation& collation)
      : text_(text), collation_(collation) {}

  // The next letter's byte, or false at the end.
  bool Next(unsigned char* letter) {
    for (;;) {
      if (pending_ != nullptr && *pending_ != '\0') {
        *letter = static_cast<unsigned char>(*pending_++);
        return true;
      }
      pending_ = nullptr;
      if (pos_ == text_.size()) return false;
      const auto b = static_cast<unsigned char>(text_[pos_++]);
      if (collation_.primary[b] == 0) continue;
      if (collation_.expands) pending_ = Expansion1252(b);
      if (pending_ == nullptr) {
        *letter = b;
        return true;
      }
    }
  }

 private:
  std::string_view text_;
  const Collation& collation_;
  std::size_t pos_ = 0;
  const char* pending_ = nullptr;
};

int Sign(int v) { return (v > 0) - (v < 0); }

int CompareLetters(std::string_view a, std::string_view b,
                   const Collation& collation, const std::uint8_t* weights) {
  LetterCursor ca(a, collation);
  LetterCursor cb(b, collation);
  for (;;) {
    unsigned char la = 0;
    unsigned char lb = 0;
    const bool ha = ca.Next(&la);
    const bool hb = cb.Next(&lb);
    if (!ha || !hb) return static_cast<int>(ha) - static_cast<int>(hb);
    if (weights[la] != weights[lb]) return weights[la] < weights[lb] ? -1 : 1;
  }
}

// The specials of a text with the number of letters before each.
class SpecialCursor {
 public:
  SpecialCursor(std::string_view text, const Collation& collation)
      : text_(text), collation_(collation) {}

  bool Next(std::size_t* lettersBefore, unsigned char* special) {
    while (pos_ < text_.size()) {
      const auto b = static_cast<unsigned char>(text_[pos_++]);
      if (b == posix::kIgnoredByte) continue;
      if (collation_.primary[b] != 0) {
        const char* expansion = collation_.expands ? Expansion1252(b) : nullptr;
        letters_ += expansion != nullptr ? std::strlen(expansion) : 1;
        continue;
      }
      *lettersBefore = letters_;
      *special = b;
      return true;
    }
    return false;
  }

 private:
  std::string_view text_;
  const Collation& collation_;
  std::size_t pos_ = 0;
  std::size_t letters_ = 0;
};

// Ties between equal letters are broken by the specials: the text whose
// first differing special stands earlier sorts after the other.
int CompareSpecials(std::string_view a, std::string_view b,
                    const Collation& collation) {
  SpecialCursor ca(a, collation);
  SpecialCursor cb(b, collation);
  for (;;) {
    std::size_t pa = 0;
    std::size_t pb = 0;
    unsigned char sa = 0;
    unsigned char sb = 0;
    const bool ha = ca.Next(&pa, &sa);
    const bool hb = cb.Next(&pb, &sb);
    if (!ha || !hb) return static_cast<int>(ha) - static_cast<int>(hb);
    if (pa != pb) return pa < pb ? 1 : -1;
    const std::uint8_t wa = collation.secondary[sa];
    const std::uint8_t wb = collation.secondary[sb];
    if (wa != wb) return wa < wb ? -1 : 1;
  }
}

// Pages without a collation table: letters compared by their upper-case
// characters, in character order.
int CompareByCharacters(std::string_view a, std::string_view b,
                        const posix::PageChars& chars) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t ca =
        posix::UpperCase(chars[static_cast<unsigned char>(a[i])]);
    const char32_t cb =
        posix::UpperCase(chars[static_cast<unsigned char>(b[i])]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return Sign(static_cast<int>(a.size() > n) - static_cast<int>(b.size() > n));
}

// UTF-8 texts: the characters compared by their upper-case forms, in
// character order.
int CompareUtf8NoCase(std::string_view a, std::string_view b) {
  const std::u32string ca = DecodeUtf8Replacing(std::string(a));
  const std::u32string cb = DecodeUtf8Replacing(std::string(b));
  const std::size_t n = std::min(ca.size(), cb.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t ua = posix::UpperCase(ca[i]);
    const char32_t ub = posix::UpperCase(cb[i]);
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  return Sign(static_cast<int>(ca.size() > n) -
              static_cast<int>(cb.size() > n));
}

}  // namespace

bool ConvertOemToAnsi(const OemText& oem, AnsiText* ansi) {
  // Both pages are UTF-8 there: the bytes are the same text.
  if (kUtf8Texts) {
    *ansi = AnsiText(oem.str());
    return true;
  }
  return Convert(oem, Pages().oemToAnsi, ansi);
}

bool ConvertAnsiToOem(const AnsiText& ansi, OemText* oem) {
  if (kUtf8Texts) {
    *oem = OemText(ansi.str());
    return true;
  }
  return Convert(ansi, Pages().ansiToOem, oem);
}

unsigned OemCodePage() { return Pages().pages.oem; }

unsigned AnsiCodePage() { return Pages().pages.ansi; }

// The Western and Cyrillic pages compare as the system's word sort does:
// letters first (case and accents aside), then accents, then hyphens,
// apostrophes and control characters. Equal results are exact for these
// pages. Other pages compare their upper-case characters one by one, which
// gives the same equality for plain letters but not the system's order.
int CompareAnsiNoCase(const std::string& a, const std::string& b) {
  // The system reads both texts up to their terminator.
  const std::string_view va(a.c_str());
  const std::string_view vb(b.c_str());
  if (kUtf8Texts) return CompareUtf8NoCase(va, vb);
  const CodePages& cp = Pages();
  Collation collation{};
  if (cp.pages.ansi == 1252) {
    collation = {posix::kPrimary1252, posix::kSecondary1252, true};
  } else if (cp.pages.ansi == 1251) {
    collation = {posix::kPrimary1251, posix::kSecondary1251, false};
  } else {
    return CompareByCharacters(va, vb, cp.ansiChars);
  }
  if (int r = CompareLetters(va, vb, collation, collation.primary)) return r;
  if (int r = CompareLetters(va, vb, collation, collation.secondary)) return r;
  return CompareSpecials(va, vb, collation);
}

bool CodePageCharacters(unsigned codePage, std::array<char32_t, 256>* chars) {
  return posix::DecodePage(codePage, chars);
}

std::size_t CharacterCount(std::string_view text) {
  if (!kUtf8Texts) return text.size();
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(),
      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::size_t CharactersLength(std::string_view text, std::size_t count) {
  if (!kUtf8Texts) return text.size() < count ? text.size() : count;
  // The byte where character number `count` starts.
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters == count) return i;
    ++characters;
  }
  return text.size();
}

std::size_t FittingLength(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  if (!kUtf8Texts) return maxBytes;
  // Back to the start of the character the limit falls into.
  std::size_t length = maxBytes;
  while (length > 0 &&
         (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
    --length;
  }
  return length;
}

namespace posix {

namespace {

std::u32string DecodeWith(const std::string& text, const PageChars& chars) {
  std::u32string out;
  out.reserve(text.size());
  for (char c : text) out.push_back(chars[static_cast<unsigned char>(c)]);
  return out;
}

std::string EncodeWith(const std::u32string& text, const PageEncoder* encoder) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    const unsigned char b = encoder != nullptr ? encoder->Encode(c)
                            : c < 0x80         ? static_cast<unsigned char>(c)
                                               : kDefaultByte;
    out.push_back(static_cast<char>(b));
  }
  return out;
}

}  // namespace

// Every byte's character. Bytes the page leaves undefined stand for the
// control character of the same number, as on Windows. False when iconv
// does not know the page.
bool DecodePage(unsigned page, PageChars* chars) {
  // UTF-8 is no single-byte page, whatever iconv calls CP65001.
  if (page == kUtf8Page) return false;
  IconvHolder decoder(OpenDecoder(page));
  if (!decoder.IsOpen()) return false;
  for (unsigned b = 0; b < 256; ++b) {
    char in = static_cast<char>(b);
    unsigned char out[8] = {};
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    iconv(decoder.Get(), nullptr, nullptr, nullptr, nullptr);
    const std::size_t done =
        iconv(decoder.Get(), &inPtr, &inLeft, &outPtr, &outLeft);
    if (done == static_cast<std::size_t>(-1) || outLeft != sizeof out - 4) {
      (*chars)[b] = b;
    } else {
      (*chars)[b] = static_cast<char32_t>(out[0]) | (out[1] << 8) |
                    (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
    }
  }
  return true;
}

std::u32string OemToUnicode(const OemText& oem) {
  if (kUtf8Texts) return DecodeUtf8Replacing(oem.str());
  return DecodeWith(oem.str(), Pages().oemChars);
}

OemText UnicodeToOem(const std::u32string& text) {
  if (kUtf8Texts) return OemText(EncodeUtf8(text));
  return OemText(EncodeWith(text, Pages().oemEncoder.get()));
}

std::u32string AnsiToUnicode(const AnsiText& ansi) {
  if (kUtf8Texts) return DecodeUtf8Replacing(ansi.str());
  return DecodeWith(ansi.str(), Pages().ansiChars);
}

AnsiText UnicodeToAnsi(const std::u32string& text) {
  if (kUtf8Texts) return AnsiText(EncodeUtf8(text));
  return AnsiText(EncodeWith(text, Pages().ansiEncoder.get()));
}

AnsiText Utf8ToAnsi(const Utf8Text& utf8) {
  return UnicodeToAnsi(DecodeUtf8Replacing(utf8.str()));
}

Utf8Text AnsiToUtf8(const AnsiText& ansi) {
  return Utf8Text(EncodeUtf8(AnsiToUnicode(ansi)));
}

}  // namespace posix

}  // namespace tavrin::platform
