// Double Commander's directory hotlist: <HotDir Name Path Target> elements
// inside <DirectoryHotList>, nested for sub-menus; a "-" without a path is
// a separator. Paths are kept as written ("~", "%VAR%").
#include "list_readers.h"
#include "list_text.h"
#include "platform/xml_reader.h"
#include "unicode_text.h"

namespace tavrin::exchange {

namespace {

// A text that cannot be decoded becomes empty, so such a Path is handled like a missing one.
std::u32string Text(const std::string& utf8) {
  return DecodeUtf8(utf8).value_or(U"");
}

bool NameIs(const std::string& name, const char* wanted) {
  return EqualsIgnoringAsciiCase(Text(name), Text(wanted));
}

// One <HotDir> while it is open: an entry, or a group once it holds others.
struct OpenHotDir {
  FolderEntry entry;
  FolderGroup group;
  int line = 0;
  bool hasChildren = false;
};

// Keeps the open <HotDir> elements as a stack: a start tag pushes one, and its end tag pops it and
// hands it to the element below, or to root_ when none is left. Only at the end tag is it known
// whether the element was a group or an entry.
class HotlistBuilder final : public platform::XmlHandler {
 public:
  HotlistBuilder(FolderGroup* root, std::vector<SkippedEntry>* skipped)
      : root_(root), skipped_(skipped) {}

  bool SawHotlist() const { return sawHotlist_; }

  void StartElement(const std::string& name,
                    const std::vector<platform::XmlAttribute>& attributes,
                    int line) override {
    ++depth_;
    // hotlistDepth_ is 0 outside a hotlist, which no open element's depth can equal. A second
    // hotlist after the first has closed is read into the same root.
    if (NameIs(name, "DirectoryHotList") && hotlistDepth_ == 0) {
      hotlistDepth_ = depth_;
      sawHotlist_ = true;
      return;
    }
    if (hotlistDepth_ == 0 || !NameIs(name, "HotDir")) return;
    // Even a separator marks its parent, so a menu holding just "-" still becomes a group.
    if (!open_.empty()) open_.back().hasChildren = true;
    OpenHotDir hotDir;
    hotDir.line = line;
    for (const platform::XmlAttribute& attribute : attributes) {
      if (NameIs(attribute.name, "Name"))
        hotDir.entry.name = Text(attribute.value);
      if (NameIs(attribute.name, "Path"))
        hotDir.entry.folder = Text(attribute.value);
      if (NameIs(attribute.name, "Target"))
        hotDir.entry.otherFolder = Text(attribute.value);
    }
    hotDir.group.name = hotDir.entry.name;
    open_.push_back(std::move(hotDir));
  }

  void EndElement(const std::string& name) override {
    // Compares before counting down: a hotlist opened at depth 2 ends with the end tag met while
    // depth_ is 2, and tags inside it, at 3 or more, go on to the code below.
    if (depth_-- == hotlistDepth_) {
      hotlistDepth_ = 0;
      return;
    }
    if (hotlistDepth_ == 0 || !NameIs(name, "HotDir") || open_.empty()) return;
    // Moved out before pop_back destroys it; after that, back() is the enclosing element.
    OpenHotDir done = std::move(open_.back());
    open_.pop_back();
    FolderGroup& parent = open_.empty() ? *root_ : open_.back().group;
    // Children decide, not the Path: an element with both passes on its name and children alone.
    if (done.hasChildren) {
      parent.groups.push_back(std::move(done.group));
    } else if (done.entry.folder.empty()) {
      if (done.entry.name != U"-")
        skipped_->push_back({done.line, "an entry without a Path"});
    } else {
      done.entry.folder = StoredFormOfLinuxFolder(done.entry.folder);
      done.entry.otherFolder = StoredFormOfLinuxFolder(done.entry.otherFolder);
      parent.entries.push_back(std::move(done.entry));
    }
  }

 private:
  FolderGroup* root_;
  std::vector<SkippedEntry>* skipped_;
  std::vector<OpenHotDir> open_;
  int depth_ = 0;
  int hotlistDepth_ = 0;
  bool sawHotlist_ = false;
};

}  // namespace

bool DcHotlistReader::Read(const std::string& bytes, FolderGroup* root,
                           std::vector<SkippedEntry>* skipped,
                           SkippedEntry* error) const {
  // XML begins with its first tag (after a byte-order mark and blanks); a
  // file that does not is no hotlist, whichever parser might still read it.
  const std::size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  const std::size_t first = bytes.find_first_not_of(" \t\r\n", start);
  if (first == std::string::npos || bytes[first] != '<') {
    *error = {1, "not XML: it does not begin with a tag"};
    return false;
  }
  // Filled apart from the caller's objects, so a parse that fails midway leaves both untouched. On
  // success *root is replaced, while skipped is appended to.
  FolderGroup read;
  std::vector<SkippedEntry> found;
  HotlistBuilder builder(&read, &found);
  std::string why;
  int line = 0;
  if (!platform::ReadXml(bytes, &builder, &why, &line)) {
    *error = {line, "not XML: " + why};
    return false;
  }
  if (!builder.SawHotlist()) {
    *error = {0, "no <DirectoryHotList> in this XML file"};
    return false;
  }
  *root = std::move(read);
  skipped->insert(skipped->end(), found.begin(), found.end());
  return true;
}

}  // namespace tavrin::exchange
