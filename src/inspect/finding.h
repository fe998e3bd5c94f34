#pragma once

#include <string>
#include <vector>

namespace vantrel::inspect {

enum class Severity {
  Error,    // the host fails, or gets a wrong answer, when it uses the database
  Warning,  // the host copes, but perhaps not as the database's maker meant
  Note,     // what the host will be told, for the record
};

// One thing found in a database: where, what, and what to do about it (empty for a note).
struct Finding {
  Severity severity = Severity::Note;
  std::string where;
  std::string what;
  std::string fix;
};

class Findings {
 public:
  void error(std::string where, std::string what, std::string fix);
  void warning(std::string where, std::string what, std::string fix);
  void note(std::string where, std::string what);

  [[nodiscard]] const std::vector<Finding>& all() const { return findings_; }
  [[nodiscard]] int count(Severity severity) const;

 private:
  std::vector<Finding> findings_;
};

const char* severityName(Severity severity);

}  // namespace vantrel::inspect
