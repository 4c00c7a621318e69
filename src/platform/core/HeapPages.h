// Large pages for the heap, where the system offers them.
#pragma once

#include <cstddef>

namespace sy {

// Asks the system to back the allocator's heap with large (2 MiB) pages: reserves `reserve`
// bytes of address space at the top of the heap and marks it, so the objects made from then on
// (scene objects, behaviours, bodies, contacts) share few page-table entries. A world of
// thousands of bodies touches every one of them at each step; spread over small pages, the
// passes over them wait on the address translation as much as on the memory. Does nothing where
// it is not supported (other systems, sanitizer builds) and when called again. Returns whether
// the heap was marked.
bool useLargeHeapPages(std::size_t reserve = std::size_t(1) << 30);

}  // namespace sy
