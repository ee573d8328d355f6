#include "Vault.h"

#include "ServerLog.h"

Vault::Vault(std::unique_ptr<Store> store, unsigned readThreads, std::chrono::milliseconds deadline)
    : store_(std::move(store)), deadline_(deadline), readers_(readThreads == 0 ? 1 : readThreads) {
    for (unsigned lane = 0; lane < store_->writeLanes(); ++lane) {
        writers_.push_back(std::make_unique<WriteBatcher>(*store_, lane));
    }
}

void Vault::write(WriteOp op, WriteBatcher::Done done, std::optional<std::chrono::milliseconds> within) {
    WriteBatcher& writer = *writers_[std::hash<std::string>{}(op.id) % writers_.size()];
    auto answer = std::make_shared<WriteBatcher::Done>(std::move(done));
    auto call = std::make_shared<StoreCall>(within.value_or(deadline_), [answer](bool committing) {
        std::exchange(*answer, nullptr)(
            WriteOutcome{committing ? WriteResult::Unknown : WriteResult::TimedOut, std::nullopt});
    });
    watch_.watch(call);
    // The writer answers only while the call is unanswered (it claims it first).
    writer.submit(
        std::move(op), [answer](const WriteOutcome& outcome) { std::exchange(*answer, nullptr)(outcome); },
        std::move(call));
}

Vault::~Vault() {
    stop();
}

void Vault::stop() {
    readers_.join();
    for (auto& writer : writers_) {
        writer->stop();
    }
}

void Vault::logFailure(const char* what) {
    ServerLog::line(std::string("store: a read failed: ") + what);
}
