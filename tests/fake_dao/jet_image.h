#pragma once

#include <cstddef>
#include <string>

// The stand-in for a Jet file: one header page that carries the Jet signature, then the
// image of an SQLite database. SQLite reaches the image through a VFS that shifts every
// access of the main database file past the header page; journals are plain files.
namespace vantrel::jet_image {

inline constexpr std::size_t kHeaderSize = 4096;

// The name of the VFS, registered on first use; pass it to sqlite3_open_v2.
const char* vfsName();

// The header page of a Jet 4 file: the signature and version byte 1 at offset 20.
std::string header();

// Puts the header page in front of an existing SQLite file, in place.
void wrapSqliteFile(const std::string& path);

}  // namespace vantrel::jet_image
