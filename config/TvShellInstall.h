// Ties the shell libraries into the shell for every audio extension (or
// takes them out again), adds the folder verb of the batch converter and the
// audio CD verb. One run keeps no state: each recomputes the extension list
// and rewrites every handler key from the user's switches.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "TvInstallPlan.h"
#include "TvRegistry.h"

namespace tv {

// Where the per-class keys go: the classes root (machine-wide where the
// process may write there), or the user's own classes ("Software\Classes"
// under HKEY_CURRENT_USER, which the shell merges into the classes root).
enum class ClassesScope { ClassesRoot, PerUser };

// True on NT-family Windows: only there is the property sheet handler
// installed and its row offered.
bool IsNtFamily();

class clShellInstaller {
 public:
  // `programFolder` (with its trailing backslash) holds the programs and the
  // decoder folder.
  explicit clShellInstaller(std::wstring programFolder);
  virtual ~clShellInstaller() = default;

  // The whole run: switches, approval, extension list, handler keys, verbs,
  // the shell told. Without rights for the machine-wide approval the run
  // installs for the current user.
  virtual void Run(ShellInstallMode mode);
  // The run over a given list and scope, for callers that chose them.
  virtual void RunFor(ShellInstallMode mode, const std::vector<std::wstring>& extensions, ClassesScope scope);

  // Shows the administrator message (a box with no owner); tests replace it.
  virtual void ReportNoAdminRights();

 protected:
  // Writes (install) or removes (uninstall) the approval of the 32-bit object
  // under `root`'s approval key; false when that failed. Removing an approval
  // that is not there succeeds. Tests replace it to play a user without the
  // rights for one of the keys.
  virtual bool WriteApproval(HKEY root, bool install);

  ShellInstallPlan ReadPlan(ShellInstallMode mode);
  // Steps after the approval: the handler keys of every extension, the verbs, the shell told.
  void InstallKeys(const ShellInstallPlan& plan, const std::vector<std::wstring>& extensions);
  // The approval of the 32-bit object: written in install mode, removed in
  // uninstall mode; false when the machine-wide write failed. The per-user
  // one shows the administrator message when it fails.
  bool ApproveMachineWide(bool install);
  void ApprovePerUser(bool install);
  void InstallExtension(const std::wstring& extension, const ShellInstallPlan& plan);
  // The class of an extension, read fresh; "" when it has none and `create`
  // is false, else the class "TVXConvert" given to it.
  std::wstring ClassOf(const std::wstring& extension, bool create);
  void SetContextMenu(const std::wstring& classKey, bool enable);
  void SetPropertySheet(const std::wstring& classKey, bool enable);
  void SetInfoTip(const std::wstring& key, bool enable);
  void SetVerb(const wchar_t* shellKey, const wchar_t* verb, const wchar_t* program, bool enable);

  // Where a path relative to the classes root is written.
  RegLocation ClassesKey(const std::wstring& path) const;

  std::wstring programFolder_;
  ClassesScope scope_ = ClassesScope::ClassesRoot;
};

}  // namespace tv
