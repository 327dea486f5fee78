// The invariants every tournament keeps, whatever was done to it: shared by the tests that run
// random command sequences and by the fuzz targets.
#pragma once

#include <string>

namespace zelta {

class Document;

// The first broken invariant of the records (order and uniqueness of names and numbers, the
// links between players, entries, clubs and disciplines), described; empty when all hold.
// Without `nameOrder` the clubs may stand in any order, as a file may list them.
std::string BrokenInvariant(const Document& doc, bool nameOrder = true);

}  // namespace zelta
