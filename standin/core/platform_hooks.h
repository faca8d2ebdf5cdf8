// The few things the stand-in host asks of the system it runs on, with one
// implementation per platform (standin/posix, standin/win32).
#pragma once

#include <string>
#include <vector>

namespace standin {

// A Windows-form path (drive letter, backslashes) as this process opens it
// with the C++ library: unchanged on Windows; elsewhere "Z:\a\b" is "/a/b"
// (the default drive table of the file stand-in).
std::string LocalPath(const std::string& windowsPath);
// The reverse: a path of this process in Windows form.
std::string WindowsPath(const std::string& localPath);

// A new, empty folder below the system's folder for temporary files, made
// for the caller alone (no other process or call gets the same one), its
// name starting with prefix; the path in UTF-8, as this process opens it
// through std::filesystem::u8path. Empty when none can be made.
std::string MakeScratchFolder(const std::string& prefix);

// Puts a drive letter ("D") or a network share ("\\server\share") on a
// local folder for one scenario, as a drive of a DRIVE_* type (fixed 3,
// removable 2, CD-ROM 5; a share is remote). Where the file functions are
// the stand-in's, that is an entry of its drive table, given in *tableEntry
// for the caller to add to $TAVRIN_DRIVES for the scenario's length. Under
// Windows (Wine) a process cannot change its drives: the Wine prefix must
// hold the drive already (scripts/run-wine sets it up before Wine starts),
// so the hook only checks that the drive is there, of that type, on that
// folder, and leaves *tableEntry empty. False, with *error, when it is not.
bool MapDrive(const std::string& name, unsigned type,
              const std::string& localFolder, std::string* tableEntry,
              std::string* error);

// The arguments this process was started with, its own name first, in
// UTF-8 (on Windows as the system splits its wide command line).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The folder of this process's program file, as this process opens it.
std::string ProgramFolder();

// The ending of program files here: ".exe" on Windows, nothing elsewhere.
const char* ProgramFileSuffix();

// Makes the desktop's folder browser the given program for this process and
// what it starts, with the files it needs kept in folder (both as this
// process opens them). On Windows there is nothing to do: the folder
// browser is the Windows directory's explorer.exe, which the Wine run's
// prefix has as the launcher (scripts/run-wine --browser).
void RouteFolderBrowser(const std::string& folder, const std::string& program);

// A loaded module: opens it, finds symbols, closes it.
void* OpenModuleFile(const std::string& path, std::string* error);
void* FindModuleSymbol(void* module, const char* name);
void CloseModuleFile(void* module);
// The module file's name for this platform (Tavrin.dll, libTavrin.so).
const char* DefaultModuleFileName();

}  // namespace standin

namespace standin {

// A path given on the command line as this process opens it: on Windows a
// path of the build machine ("/work/x") is its Z: form, as under Wine.
std::string ArgumentPath(const std::string& argument);

// Sets (or, with remove, removes) a variable of this process's environment;
// the value is UTF-8.
void SetEnvironmentValue(const std::string& name, const std::string& utf8Value,
                         bool remove);
// A variable's value, UTF-8; false when it is not set.
bool GetEnvironmentValue(const std::string& name, std::string* utf8Value);

}  // namespace standin
