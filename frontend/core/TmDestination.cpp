/*
 * Turns a source into its destination and settles what happens when that path is taken.
 * PlannedDestination gives the first-choice path, and DecideDestination asks the caller's use
 * function what is there: it keeps the path, marks it as a replacement, tries numbered names, or
 * skips the job. The policy words convert the enum to and from option text.
 */
#include "TmDestination.h"

#include "TvPath.h"
#include "TvString.h"

namespace tunemill {

const wchar_t* ExistsPolicyWord(ExistsPolicy policy) {
  switch (policy) {
    case ExistsPolicy::Skip:
      return L"skip";
    case ExistsPolicy::Replace:
      return L"replace";
    case ExistsPolicy::NewName:
      return L"newname";
  }
  // Reached only for a value outside the three enumerators.
  return L"skip";
}

bool ExistsPolicyFromWord(const std::wstring& word, ExistsPolicy& policy) {
  for (ExistsPolicy p : {ExistsPolicy::Skip, ExistsPolicy::Replace, ExistsPolicy::NewName}) {
    if (tv::EqualsNoCase(word, ExistsPolicyWord(p))) {
      policy = p;
      return true;
    }
  }
  return false;
}

std::wstring PlannedDestination(const std::wstring& source, const std::wstring& folder,
                                const std::wstring& extension) {
  const std::wstring base = folder.empty() ? tv::PathFolder(source) : tv::EnsureTrailingBackslash(folder);
  return base + tv::PathNameWithoutExtension(tv::PathFileName(source)) + extension;
}

std::wstring NumberedName(const std::wstring& path, int number) {
  const size_t slash = path.find_last_of(L"\\/");
  const size_t dot = path.rfind(L'.');
  // A dot before the last separator belongs to a folder, so the number goes at the end:
  // C:\a.b\song with 2 gives C:\a.b\song (2).
  const size_t cut = (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) ? path.size() : dot;
  return path.substr(0, cut) + L" (" + std::to_wstring(number) + L")" + path.substr(cut);
}

DestinationDecision DecideDestination(const std::wstring& planned, ExistsPolicy policy,
                                      const std::function<PathUse(const std::wstring&)>& use) {
  DestinationDecision decision;
  const PathUse here = use(planned);
  // A free path is kept under every policy, and replaces stays false.
  if (here == PathUse::Free) {
    decision.path = planned;
    return decision;
  }
  if (policy == ExistsPolicy::Skip) {
    decision.skip = true;
    decision.reason = here == PathUse::BatchFile ? L"Skipped: the destination is a file of this batch."
                                                 : L"Skipped: the destination exists.";
    return decision;
  }
  // Replace keeps only a plain disk file; a batch file under Replace falls through to numbering,
  // as does anything taken under NewName.
  if (policy == ExistsPolicy::Replace && here == PathUse::ExistingFile) {
    decision.path = planned;
    decision.replaces = true;
    return decision;
  }
  // A new name, also for "replace" when the file is one the batch still needs.
  for (int number = 2; number < 10000; ++number) {
    const std::wstring candidate = NumberedName(planned, number);
    if (use(candidate) == PathUse::Free) {
      decision.path = candidate;
      return decision;
    }
  }
  decision.skip = true;
  decision.reason = L"Skipped: no free name for the destination.";
  return decision;
}

}  // namespace tunemill
