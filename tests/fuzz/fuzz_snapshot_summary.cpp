// A snapshot as a save sends it: its summary (rank, experience, name) is read
// without a crash, and the same text always gives the same summary.
#include "SnapshotSummary.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SnapshotSummary a = SnapshotSummary::read(text);
    if (!a.isSnapshot && (a.rank != 0 || a.exp != 0 || !a.name.empty())) {
        std::abort();  // no snapshot, no summary
    }
    const SnapshotSummary b = SnapshotSummary::read(std::string(text));
    if (a.isSnapshot != b.isSnapshot || a.rank != b.rank || a.exp != b.exp || a.name != b.name) {
        std::abort();
    }
    return 0;
}
