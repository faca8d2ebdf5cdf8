/*
 * Opens a plugin module, looks up its entry points by name and hands out an object only if all of
 * them were found. Load fills the table through Resolve, and the object's destructor closes the
 * module file, so the function pointers may be used only while the object lives.
 */
#include "core/module.h"

#include "core/platform_hooks.h"

namespace standin {

namespace {

// Fn is deduced from the slot, so the symbol gets the slot's exact function type. A missing name
// is added to the list, separated by commas, instead of ending the search.
template <typename Fn>
bool Resolve(void* handle, const char* name, Fn* slot, std::string* missing) {
  *slot = reinterpret_cast<Fn>(FindModuleSymbol(handle, name));
  if (*slot) return true;
  *missing += std::string(missing->empty() ? "" : ", ") + name;
  return false;
}

}  // namespace

std::unique_ptr<LoadedModule> LoadedModule::Load(const std::string& path,
                                                 std::string* error) {
  void* handle = OpenModuleFile(path, error);
  if (!handle) return nullptr;
  // From here the object owns the handle, so the failing return below closes the module too. The
  // constructor is private, which rules out make_unique.
  std::unique_ptr<LoadedModule> module(new LoadedModule(handle, path));
  ModuleEntryPoints& e = module->entries_;
  std::string missing;
  Resolve(handle, "SetStartupInfo", &e.SetStartupInfo, &missing);
  Resolve(handle, "GetMinFarVersion", &e.GetMinFarVersion, &missing);
  Resolve(handle, "GetPluginInfo", &e.GetPluginInfo, &missing);
  Resolve(handle, "OpenPlugin", &e.OpenPlugin, &missing);
  Resolve(handle, "ClosePlugin", &e.ClosePlugin, &missing);
  Resolve(handle, "GetFindData", &e.GetFindData, &missing);
  Resolve(handle, "FreeFindData", &e.FreeFindData, &missing);
  Resolve(handle, "GetOpenPluginInfo", &e.GetOpenPluginInfo, &missing);
  Resolve(handle, "SetDirectory", &e.SetDirectory, &missing);
  Resolve(handle, "MakeDirectory", &e.MakeDirectory, &missing);
  Resolve(handle, "PutFiles", &e.PutFiles, &missing);
  Resolve(handle, "ProcessKey", &e.ProcessKey, &missing);
  Resolve(handle, "ProcessEvent", &e.ProcessEvent, &missing);
  Resolve(handle, "Configure", &e.Configure, &missing);
  // Tested after all lookups, so one error names everything that is missing.
  if (!missing.empty()) {
    *error = path +
             " is not a plugin module of this host: it does not export " +
             missing;
    return nullptr;
  }
  return module;
}

LoadedModule::~LoadedModule() { CloseModuleFile(handle_); }

}  // namespace standin
