#pragma once

#include "SnapshotSummary.h"

#include <string>

// One write the batch writer applies for a request.
struct WriteOp {
    enum class Kind {
        Register,  // bind the key to a new Id
        Save,      // store a snapshot (the delete stores the "Delete" marker)
        Unlock,    // record an achievement
    };
    Kind kind = Kind::Register;
    std::string id;
    std::string keyHash;
    std::string snapshot;     // Save
    std::string lastSeen;     // Save
    std::string coins;        // Save
    SnapshotSummary summary;  // Save: read from the snapshot before it is queued
    std::string achievement;  // Unlock

    std::size_t bytes() const {
        return id.size() + snapshot.size() + lastSeen.size() + coins.size() + achievement.size();
    }
};

enum class WriteResult {
    Registered,  // a new Id is bound to the key
    Exists,      // the Id was bound to this key already
    Saved,
    Unlocked,
    Mismatch,  // the Id is bound to another key: nothing written
    TooMany,   // the account holds the most achievements it may
    Failed,    // the store failed: nothing written
};
