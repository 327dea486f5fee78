/*
 * Clears the name, the entry counter and the three lists; path and modified are left to the
 * caller.
 */
#include "document.h"

#include "plan.h"

namespace zelta {

void Document::Empty() {
  name.clear();
  entryCounter = 0;
  DisziListe.DeleteAll();
  SpielerListe.DeleteAll();
  VereinListe.DeleteAll();
}

}  // namespace zelta
