#include "engine/Audio.h"
#include "core/Log.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// Client tests need a Qt application (the scene, timers, the network) and run
// on the offscreen platform with silent audio.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Qt wants a private runtime folder; CI machines often have none.
        const QByteArray dir = "/tmp/casesim-runtime-" + QByteArray::number(getuid());
        mkdir(dir.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
    if (qEnvironmentVariableIsEmpty("CASESIM_RESOURCES")) qputenv("CASESIM_RESOURCES", CASESIM_TEST_RESOURCES);
    if (qEnvironmentVariableIsEmpty("CASESIM_DATA")) qputenv("CASESIM_DATA", CASESIM_TEST_DATA);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("casesim-tests"));
    platform::AudioSource::setSilent(true);
    platform::Log::setEcho(qEnvironmentVariableIsSet("CASESIM_TEST_LOG"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
