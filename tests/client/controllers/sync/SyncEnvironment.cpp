#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Nothing these tests make (device keys, unsent saves, device ids) lands in the
// data folder of whoever runs them: the whole program gets a folder of its own.
class SyncEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        qputenv("XDG_DATA_HOME", dir_.path().toUtf8());
    }

private:
    QTemporaryDir dir_;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new SyncEnvironment);

}  // namespace
