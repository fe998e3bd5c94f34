#pragma once

namespace vantrel::database {

// What running a stored query does, as far as the engine can tell before running it.
enum class QueryKind {
  ReadsRows,       // a row source
  ChangesRows,     // inserts, updates or deletes rows
  ChangesSchema,   // creates, alters or drops tables, views, indexes or triggers
  ReachesOutside,  // attaches or detaches another database, or passes the text elsewhere
  Other,           // anything else: a pragma, a transaction statement
};

}  // namespace vantrel::database
