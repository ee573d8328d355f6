#include "Vault.h"

#include "ServerLog.h"

Vault::Vault(std::unique_ptr<Store> store, unsigned readThreads)
    : store_(std::move(store)), readers_(readThreads == 0 ? 1 : readThreads) {
    for (unsigned lane = 0; lane < store_->writeLanes(); ++lane) {
        writers_.push_back(std::make_unique<WriteBatcher>(*store_, lane));
    }
}

void Vault::write(WriteOp op, WriteBatcher::Done done) {
    WriteBatcher& writer = *writers_[std::hash<std::string>{}(op.id) % writers_.size()];
    writer.submit(std::move(op), std::move(done));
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
