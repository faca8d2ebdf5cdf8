// The three jobs of tavrin-reg, each returning the process's exit code:
// 0 done, 1 refused or failed (the reason on standard error), 2 a wrong
// command line.
#pragma once

#include <string>
#include <vector>

#include "reg_file.h"

namespace tavrin::exchange {

// The plugin's key below the host's default plugin key, as files name it.
extern const char kDefaultPluginKey[];

int ExportCommand(const std::string& file, const std::string& key,
                  RegFormat format);
int ImportCommand(const std::string& file);
int ConvertCommand(const std::string& kind, const std::string& file,
                   const std::string& catalog, const std::string& output,
                   const std::string& pluginKey, RegFormat format);

}  // namespace tavrin::exchange
