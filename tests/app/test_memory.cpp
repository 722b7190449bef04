// Memory the program frees stays with it for the next list, where the C library is glibc.
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QTest>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "memory.h"

using namespace qf;

namespace {

#if defined(__GLIBC__)
// A large list's worth of rows, received in small blocks and freed together, as a list
// frees them when its window closes; then the freed memory the library still holds.
size_t heldAfterFreeing(size_t bytes) {
    constexpr size_t block = 2048;
    std::vector<void*> blocks;
    blocks.reserve(bytes / block);
    for (size_t n = 0; n < bytes / block; ++n) {
        void* p = std::malloc(block);
        std::memset(p, 1, block);
        blocks.push_back(p);
    }
    for (void* p : blocks)
        std::free(p);
    return mallinfo2().fordblks;
}

// Where a block goes, so that the compiler keeps its allocation.
void* volatile kept = nullptr;

// Whether a block of that size comes from the system (mapped for it alone).
bool mappedAlone(size_t bytes) {
    const size_t before = mallinfo2().hblkhd;
    kept = std::malloc(bytes);
    const bool mapped = mallinfo2().hblkhd > before;
    std::free(kept);
    return mapped;
}
#endif

} // namespace

class TestMemory : public QObject {
    Q_OBJECT
private slots:
    void freedMemoryIsKept() {
#if defined(__GLIBC__)
        constexpr size_t list = 24 << 20;
        // As the library does by itself: the freed rows go back to the system at once, and
        // a block of some megabytes is mapped for itself.
        mallopt(M_TRIM_THRESHOLD, 128 * 1024);
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        QVERIFY(heldAfterFreeing(list) < list / 4);
        QVERIFY(mappedAlone(4 << 20));

        keepFreedMemory();
        QVERIFY(heldAfterFreeing(list) >= list);
        QVERIFY(!mappedAlone(4 << 20));
        QVERIFY(mappedAlone(48 << 20));
        // More than 64 MB freed goes back to the system.
        QVERIFY(heldAfterFreeing(96 << 20) < list / 4);
#else
        QSKIP("the C library is not glibc");
#endif
    }
};

#include "testmain.h"
QF_TEST_APPLESS_MAIN(TestMemory)
#include "test_memory.moc"
