/*
 * Plans the batch and follows it. PlanJobs turns the sources into jobs whose destinations are
 * decided in list order. clJobQueue holds those jobs and answers which may start, whether all have
 * ended, their counts and the weighted progress estimate. The free functions turn jobs and counts
 * into the texts shown at the end. Apart from RequestStop, which moves waiting jobs to Stopped,
 * job states are changed by the caller through Jobs().
 */
#include "TmJobQueue.h"

#include <set>

#include "TmProgress.h"
#include "TvString.h"

namespace tunemill {

const wchar_t* JobStateText(JobState state) {
  switch (state) {
    case JobState::Waiting:
      return L"Waiting";
    case JobState::Skipped:
      return L"Skipped";
    case JobState::Running:
      return L"Converting";
    case JobState::Done:
      return L"Done";
    case JobState::Failed:
      return L"Failed";
    case JobState::Stopped:
      return L"Stopped";
  }
  return L"";
}

std::vector<Job> PlanJobs(const std::vector<std::wstring>& sources, const BatchChoice& choice,
                          const std::function<bool(const std::wstring&)>& exists,
                          const std::function<uint64_t(const std::wstring&)>& size) {
  std::set<std::wstring> batchFiles;
  // Paths go through tv::AsciiLower both when stored here and when looked up in use, so the two
  // always match in the same form.
  for (const std::wstring& source : sources) batchFiles.insert(tv::AsciiLower(source));
  const auto use = [&](const std::wstring& path) {
    if (batchFiles.count(tv::AsciiLower(path))) return PathUse::BatchFile;
    return exists(path) ? PathUse::ExistingFile : PathUse::Free;
  };
  std::vector<Job> jobs;
  for (const std::wstring& source : sources) {
    Job job;
    job.source = source;
    // Every job gets its source size as weight, skipped ones too.
    job.weight = double(size(source));
    const DestinationDecision decision =
        DecideDestination(PlannedDestination(source, choice.folder, choice.extension), choice.policy, use);
    if (decision.skip) {
      job.state = JobState::Skipped;
      job.note = decision.reason;
    } else {
      job.destination = decision.path;
      job.replaces = decision.replaces;
      // Recording the given path means a later source with the same planned name gets a numbered
      // name instead of the same file.
      batchFiles.insert(tv::AsciiLower(decision.path));
    }
    jobs.push_back(std::move(job));
  }
  return jobs;
}

int clJobQueue::NextToStart(int maxRunning) const {
  if (stopping_) return -1;
  int running = 0;
  int first = -1;
  for (size_t i = 0; i < jobs_.size(); ++i) {
    if (jobs_[i].state == JobState::Running) ++running;
    if (jobs_[i].state == JobState::Waiting && first < 0) first = int(i);
  }
  // A maxRunning below 1 counts as 1; with 2 running and a limit of 2, nothing starts.
  return running < (maxRunning < 1 ? 1 : maxRunning) ? first : -1;
}

void clJobQueue::RequestStop() {
  stopping_ = true;
  for (Job& job : jobs_) {
    if (job.state == JobState::Waiting) {
      job.state = JobState::Stopped;
      job.note = L"Not converted: stopped.";
    }
  }
}

bool clJobQueue::AllEnded() const {
  for (const Job& job : jobs_)
    if (job.state == JobState::Waiting || job.state == JobState::Running) return false;
  return true;
}

JobCounts clJobQueue::Counts() const {
  JobCounts counts;
  for (const Job& job : jobs_) {
    switch (job.state) {
      case JobState::Waiting: ++counts.waiting; break;
      case JobState::Running: ++counts.running; break;
      case JobState::Done: ++counts.done; break;
      case JobState::Failed: ++counts.failed; break;
      case JobState::Skipped: ++counts.skipped; break;
      case JobState::Stopped: ++counts.stopped; break;
    }
  }
  return counts;
}

BatchEstimate clJobQueue::Estimate() const {
  std::vector<ProgressShare> shares;
  for (const Job& job : jobs_) {
    ProgressShare share;
    share.sourceSize = job.weight;
    share.bytes = double(job.bytes);
    share.percent = job.percent;
    switch (job.state) {
      case JobState::Waiting: share.kind = ShareKind::Waiting; break;
      case JobState::Running: share.kind = ShareKind::Running; break;
      case JobState::Skipped: share.kind = ShareKind::Left; break;
      case JobState::Done:
      case JobState::Failed:
      case JobState::Stopped: share.kind = ShareKind::Ended; break;
    }
    shares.push_back(share);
  }
  BatchEstimate estimate = EstimateBatch(shares.data(), shares.size());
  // Done is set equal to total, so a batch with nothing to measure counts as complete rather than
  // as not started.
  if (estimate.total <= 0) estimate.total = estimate.done = 1;  // nothing to do is all done
  return estimate;
}

std::wstring SummaryText(const JobCounts& counts) {
  const int total = counts.total();
  // One done and two running give "3 files: 1 converted, 2 to go."; counts of zero are left out.
  std::wstring text = std::to_wstring(total) + (total == 1 ? L" file: " : L" files: ") +
                      std::to_wstring(counts.done) + L" converted";
  if (counts.failed) text += L", " + std::to_wstring(counts.failed) + L" failed";
  if (counts.skipped) text += L", " + std::to_wstring(counts.skipped) + L" skipped";
  if (counts.stopped) text += L", " + std::to_wstring(counts.stopped) + L" stopped";
  if (counts.running || counts.waiting)
    text += L", " + std::to_wstring(counts.running + counts.waiting) + L" to go";
  return text + L".";
}

std::wstring JobMessage(const Job& job) { return job.errors.empty() ? job.note : job.errors.front(); }

std::wstring FailuresText(const std::vector<Job>& jobs) {
  std::wstring text;
  for (const Job& job : jobs) {
    if (job.state != JobState::Failed) continue;
    text += job.source + L"\r\n";
    // The note stands in only when the engine left no error line, so a failed job with a note
    // always gets at least one detail line.
    if (job.errors.empty() && !job.note.empty()) text += L"    " + job.note + L"\r\n";
    for (const std::wstring& line : job.errors) text += L"    " + line + L"\r\n";
  }
  return text;
}

std::wstring JobLine(const Job& job) {
  switch (job.state) {
    case JobState::Done:
      return L"OK      " + job.source + L" -> " + job.destination;
    case JobState::Failed:
      return L"FAILED  " + job.source + L": " + JobMessage(job);
    case JobState::Skipped:
      return L"SKIPPED " + job.source + L": " + job.note;
    case JobState::Stopped:
      return L"STOPPED " + job.source;
    case JobState::Waiting:
    case JobState::Running:
      break;
  }
  // Waiting and Running jobs fall through to their state word, as in Converting C:\a.flac.
  return std::wstring(JobStateText(job.state)) + L" " + job.source;
}

}  // namespace tunemill
