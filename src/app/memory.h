#pragma once

namespace qf {

// Lets the C library keep the memory the program frees for the program's next use. A
// list of some tens of thousands of rows is received into many small blocks and freed
// with its window; by default the library hands such memory back to the system as soon
// as it is freed, and the next list touches it afresh, page by page (on a busy machine
// that was a third of the time the Edit Computer list took to open). Freed memory is kept
// until more than 64 MB of it lies free together at the end, and blocks up to 32 MB come
// from the program's memory rather than straight from the system. Called once, at
// start-up; does nothing where the C library is not glibc.
void keepFreedMemory();

} // namespace qf
