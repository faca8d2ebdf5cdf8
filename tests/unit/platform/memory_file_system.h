// An in-memory file system for the tests of code above the platform layer:
// drives, directories and files made by path, listed in the order they were
// made, names matched without regard to ASCII case. A directory can be a
// link to another one (loops included), and it can refuse to list a
// directory, as one without access. It records every listing asked for, so
// a test can check which directories were read and how often, and it can
// stop listing after a number of listings, so that a walk that would never
// end does end and the test can tell.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/directory_listing.h"
#include "platform/file_system.h"

namespace tavrin::platform::testing {

class MemoryFileSystem final : public DirectoryListing, public DriveList {
 public:
  // Makes the directory at path ("C:\a\b", either separator) and every
  // directory above it; a drive met for the first time is a fixed drive.
  void AddDirectory(const std::string& path) { Make(path, true); }
  // Makes a file at path, and the directories above it.
  void AddFile(const std::string& path) { Make(path, false); }
  // Gives a drive made by AddDirectory another DRIVE_* type.
  void SetDriveType(char letter, unsigned type) {
    driveTypes_[Upper(letter)] = type;
  }
  // Makes a directory link at path that leads to the directory at target
  // (made when missing, as AddDirectory makes it); paths through the link
  // reach the target's entries.
  void AddDirectoryLink(const std::string& path, const std::string& target) {
    Make(target, true);
    Node* link = Make(path, true);
    link->target = Find(target);
  }
  // From now on the directory at path cannot be listed.
  void Refuse(const std::string& path) { Find(path)->refused = true; }
  // Every listing after the first count ones lists nothing.
  void StopListingAfter(std::size_t count) { listingLimit_ = count; }

  // Every listing asked for so far, as "directory|pattern", in order.
  const std::vector<std::string>& Listings() const { return listings_; }
  void ClearListings() { listings_.clear(); }

  // Names and paths are bytes as given, in the page of the file functions.
  std::vector<OemText> List(const OemText& directory, const OemText& pattern,
                            EntryKind kind) const override {
    std::vector<OemText> names;
    const Node* node = Listed(directory.str(), pattern.str());
    if (node == nullptr) return names;
    for (const auto& child : node->children) {
      if (child->directory == (kind == EntryKind::Directories) &&
          Matches(child->name, pattern.view())) {
        names.emplace_back(child->name);
      }
    }
    return names;
  }

  std::vector<ListedDirectory> ListDirectories(
      const OemText& directory, const OemText& pattern) const override {
    std::vector<ListedDirectory> directories;
    const Node* node = Listed(directory.str(), pattern.str());
    if (node == nullptr) return directories;
    for (const auto& child : node->children) {
      if (child->directory && Matches(child->name, pattern.view())) {
        directories.push_back({OemText(child->name), child->target != nullptr});
      }
    }
    return directories;
  }

  bool Exists(const OemText& oemPath) const override {
    const std::string& path = oemPath.str();
    if (path.find_first_of("*?") != std::string::npos) return false;
    const Node* node = Find(path);
    if (node == nullptr) return false;
    // A trailing separator asks for a directory.
    const char last = path.back();
    return node->directory || (last != '\\' && last != '/');
  }

  std::uint32_t LogicalDrives() const override {
    std::uint32_t bits = 0;
    for (const auto& drive : drives_) bits |= 1u << (drive.first - 'A');
    return bits;
  }

  unsigned DriveType(const OemText& root) const override {
    if (root.size() < 2 || root.view()[1] != ':') return kNoRoot;
    const char letter = Upper(root.view()[0]);
    if (drives_.count(letter) == 0) return kNoRoot;
    const auto type = driveTypes_.find(letter);
    return type == driveTypes_.end() ? kDriveFixed : type->second;
  }

 private:
  static constexpr unsigned kNoRoot = 1;

  struct Node {
    std::string name;
    bool directory = true;
    bool refused = false;
    Node* target = nullptr;  // a link's directory
    std::vector<std::unique_ptr<Node>> children;
  };

  // Records the listing; the directory whose entries it gives, or nothing.
  const Node* Listed(const std::string& directory,
                     const std::string& pattern) const {
    listings_.push_back(directory + "|" + pattern);
    if (listings_.size() > listingLimit_) return nullptr;
    const Node* node = Find(directory);
    if (node == nullptr || !node->directory || node->refused) return nullptr;
    return node;
  }
  // The directory a link leads to; any other node itself.
  static Node* Followed(Node* node) {
    while (node->target != nullptr) node = node->target;
    return node;
  }

  static char Upper(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u < 0x80 ? static_cast<char>(std::toupper(u)) : c;
  }
  static bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (Upper(a[i]) != Upper(b[i])) return false;
    }
    return true;
  }
  // "*" any run, "?" one character, others without regard to ASCII case.
  static bool Matches(std::string_view name, std::string_view pattern) {
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*') {
      for (std::size_t skip = 0; skip <= name.size(); ++skip) {
        if (Matches(name.substr(skip), pattern.substr(1))) return true;
      }
      return false;
    }
    if (name.empty()) return false;
    if (pattern[0] != '?' && Upper(pattern[0]) != Upper(name[0])) return false;
    return Matches(name.substr(1), pattern.substr(1));
  }

  // The names of a path after its drive; "." stays, ".." climbs.
  static std::vector<std::string> Names(std::string_view rest) {
    std::vector<std::string> names;
    std::size_t i = 0;
    while (i < rest.size()) {
      const std::size_t end =
          std::min(rest.find_first_of("\\/", i), rest.size());
      const std::string_view name = rest.substr(i, end - i);
      if (name == "..") {
        if (!names.empty()) names.pop_back();
      } else if (!name.empty() && name != ".") {
        names.emplace_back(name);
      }
      i = end + 1;
    }
    return names;
  }

  const Node* Find(const std::string& path) const {
    return const_cast<MemoryFileSystem*>(this)->Find(path);
  }
  Node* Find(const std::string& path) {
    if (path.size() < 2 || path[1] != ':') return nullptr;
    const auto drive = drives_.find(Upper(path[0]));
    if (drive == drives_.end()) return nullptr;
    Node* node = drive->second.get();
    for (const std::string& name : Names(std::string_view(path).substr(2))) {
      Node* next = nullptr;
      for (const auto& child : node->children) {
        if (SameName(child->name, name)) next = child.get();
      }
      if (next == nullptr) return nullptr;
      node = Followed(next);
    }
    return node;
  }

  Node* Make(const std::string& path, bool directory) {
    auto& root = drives_[Upper(path.at(0))];
    if (!root) root = std::make_unique<Node>();
    Node* node = root.get();
    for (const std::string& name : Names(std::string_view(path).substr(2))) {
      Node* next = nullptr;
      for (const auto& child : node->children) {
        if (SameName(child->name, name)) next = child.get();
      }
      if (next == nullptr) {
        node->children.push_back(std::make_unique<Node>());
        next = node->children.back().get();
        next->name = name;
      }
      node = Followed(next);
    }
    node->directory = directory;
    return node;
  }

  std::map<char, std::unique_ptr<Node>> drives_;
  std::map<char, unsigned> driveTypes_;
  mutable std::vector<std::string> listings_;
  std::size_t listingLimit_ = SIZE_MAX;
};

}  // namespace tavrin::platform::testing
