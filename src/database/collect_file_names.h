#pragma once

#include "database/file_name_list.h"

namespace vantrel::database {

// Appends the bare name of every entry of `directory` that matches one of the patterns
// (ended by a null entry), directories included, pattern by pattern in the search's order.
// False when a search ended with an error; the names found before it stay in the list.
bool CollectFileNames(const char* directory, FileNameList& names, const char* const* patterns);

}  // namespace vantrel::database
