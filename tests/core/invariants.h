// The invariants every tournament keeps, whatever was done to it: shared by the tests that run
// random command sequences and by the fuzz targets.
#pragma once

#include <string>

namespace zelta {

class Document;

// What a tournament read from outside need not keep: a file or a JSON text may list the clubs
// in any order, and a file may hold a name twice; the readers take them as they are.
struct InvariantScope {
  bool nameOrder = true;
  bool uniqueNames = true;
};

// The first broken invariant of the records (order and uniqueness of names, unique numbers, the
// links between players, entries, clubs and disciplines), described; empty when all hold.
std::string BrokenInvariant(const Document& doc, InvariantScope scope = {});

}  // namespace zelta
