/*
 * Keeps findings in the order they are reported and counts them by severity. error, warning and
 * note differ in the severity they store and in that a note has no fix. Each passes its what text
 * through clause, while where and fix are stored as given.
 */
#include "inspect/finding.h"

#include <algorithm>
#include <utility>

namespace vantrel::inspect {
namespace {

// An engine's description ends with a full stop; the finding's line goes on after it.
std::string clause(std::string text) {
  // back() is undefined on an empty string, so emptiness is tested first. One full stop goes at
  // most: "failed." becomes "failed", and "failed.." keeps one.
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

void Findings::error(std::string where, std::string what, std::string fix) {
  findings_.push_back({Severity::Error, std::move(where), clause(std::move(what)), std::move(fix)});
}

void Findings::warning(std::string where, std::string what, std::string fix) {
  findings_.push_back(
      {Severity::Warning, std::move(where), clause(std::move(what)), std::move(fix)});
}

void Findings::note(std::string where, std::string what) {
  findings_.push_back({Severity::Note, std::move(where), clause(std::move(what)), {}});
}

int Findings::count(Severity severity) const {
  return static_cast<int>(
      std::count_if(findings_.begin(), findings_.end(),
                    [severity](const Finding& f) { return f.severity == severity; }));
}

const char* severityName(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return "error";
    case Severity::Warning:
      return "warning";
    // Note is the case left for the default.
    default:
      return "note";
  }
}

}  // namespace vantrel::inspect
