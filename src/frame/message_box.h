#pragma once

namespace vantrel::frame {

inline constexpr const char* kDatabaseErrorTitle = "Vantrel.dll Database Error";
inline constexpr const char* kSchemaErrorTitle = "Database Error";
inline constexpr const char* kErrorTitle = "Error";

// An OK box; title null gives the system's default title. The answer is not used.
void showMessageBox(void* ownerWindow, const char* text, const char* title);

}  // namespace vantrel::frame
