#pragma once

namespace vantrel {

// The SQL script of the example schema database (example_schema.sql), built into the
// tests and the tool, not into the library.
extern const char kExampleSchemaSql[];

}  // namespace vantrel
