#include "platform/Audio.h"
#include "platform/Log.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

// Client tests need a Qt application (the scene, timers, the network) and run
// on the offscreen platform with silent audio.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", "/tmp");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("casesim-tests"));
    platform::AudioSource::setSilent(true);
    platform::Log::setEcho(qEnvironmentVariableIsSet("CASESIM_TEST_LOG"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
