#include "memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qf {

void keepFreedMemory() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, int(kOwnMappingBytes));
    mallopt(M_TRIM_THRESHOLD, int(kKeptFreeBytes));
#endif
}

} // namespace qf
