// A snapshot as a save sends it: its summary (rank, experience, name) is read
// without a crash, and exactly as a full JSON parser reads it (the reference
// the server used before its own scanner): the same texts are snapshots, with
// the same rank, experience and name.
#include "SnapshotSummary.h"
#include "SnapshotSummaryReference.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SnapshotSummary got = SnapshotSummary::read(text);
    const SnapshotSummary want = referenceSummary(text);
    if (got.isSnapshot != want.isSnapshot || got.rank != want.rank || got.exp != want.exp ||
        got.name != want.name) {
        std::fprintf(stderr, "summary differs: snapshot %d/%d rank %lld/%lld exp %lld/%lld name [%s]/[%s]\n",
                     got.isSnapshot, want.isSnapshot, static_cast<long long>(got.rank),
                     static_cast<long long>(want.rank), static_cast<long long>(got.exp),
                     static_cast<long long>(want.exp), got.name.c_str(), want.name.c_str());
        std::abort();
    }
    return 0;
}
