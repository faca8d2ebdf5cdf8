// A loaded plugin module with its fourteen entry points; a module that lacks
// one is refused.
#pragma once

#include <memory>
#include <string>

#include "core/host_core.h"

namespace standin {

class LoadedModule {
 public:
  // Null, with *error set, when the file cannot be loaded or lacks an entry
  // point.
  static std::unique_ptr<LoadedModule> Load(const std::string& path,
                                            std::string* error);
  ~LoadedModule();
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  const ModuleEntryPoints& EntryPoints() const { return entries_; }
  const std::string& Path() const { return path_; }

 private:
  LoadedModule(void* handle, const std::string& path)
      : handle_(handle), path_(path) {}

  void* handle_;
  std::string path_;
  ModuleEntryPoints entries_;
};

}  // namespace standin
