#pragma once

#include "SnapshotSummary.h"

#include <optional>
#include <string>

// One write the batch writer applies for a request.
struct WriteOp {
    enum class Kind {
        Register,   // bind the key to a new Id
        Save,       // store a snapshot (the delete stores the "Delete" marker)
        Unlock,     // record an achievement
        IssueCode,  // give the account a new transfer code
        ClaimCode,  // move the account a transfer code belongs to onto another device's key
        Name,       // hold a name, or release the one held
        History,    // store the account's opening history
        Probe,      // the health check's small write (no account)
    };
    Kind kind = Kind::Register;
    // The account written to (ClaimCode: the account the code was issued to).
    std::string id;
    // The caller's key hash (ClaimCode: the new device's).
    std::string keyHash;
    std::string snapshot;     // Save
    std::string lastSeen;     // Save
    std::string coins;        // Save
    SnapshotSummary summary;  // Save: read from the snapshot before it is queued
    std::string achievement;  // Unlock
    std::string codeHash;     // IssueCode, ClaimCode
    std::string device;       // ClaimCode: the new device's own Id
    std::string name;         // Name: as it is to be held
    std::string folded;       // Name: its key; "" releases the name held
    std::string history;      // History

    std::size_t bytes() const {
        return id.size() + snapshot.size() + lastSeen.size() + coins.size() + achievement.size() +
               name.size() + history.size();
    }
};

enum class WriteResult {
    Registered,  // a new Id is bound to the key
    Exists,      // the Id was bound to this key already
    Saved,
    Unlocked,
    Issued,       // the account has a new transfer code
    Moved,        // the account is bound to the new device's key; its code is spent
    Named,        // the account holds the name (or, for a release, none)
    NoAccount,    // the Id is not registered: nothing written
    Mismatch,     // the Id is bound to another key: nothing written
    TooMany,      // the account holds the most achievements it may
    UnknownCode,  // no unspent transfer code with that hash
    CodeExpired,
    Taken,     // another account holds the name
    Probed,    // the health check's write is committed
    Failed,    // the store failed: nothing written
    TimedOut,  // the store did not answer by the deadline: nothing written, and nothing will be
    Unknown,   // the deadline passed inside the commit: written or not, nobody knows yet
};

// What came of a write.
struct WriteOutcome {
    WriteResult result = WriteResult::Failed;
    // Set when the write changed the name the account holds: the name it
    // holds now, "" for none.
    std::optional<std::string> heldName;
};
