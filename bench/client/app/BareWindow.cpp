// The floor of the whole-process start-up: a bare Qt Quick window (one rectangle and one text, the
// scene of the in-process floor in startup_bench) that quits once it has drawn its first frame, as
// `casesim --quit-after-first-frame` does. bench/client/app/startup-processes.sh runs the two in turn.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bin/bare_window
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setColor(Qt::black);
    view.resize(1560, 720);
    QQmlComponent component(view.engine());
    component.setData("import QtQuick\nRectangle { width: 1560; height: 720; color: \"black\"\n"
                      "  Text { anchors.centerIn: parent; text: \"Case Simulator\"; color: \"white\" } }",
                      QUrl(QStringLiteral("qrc:/bench/Bare.qml")));
    view.setContent(component.url(), &component, component.create());
    QObject::connect(&view, &QQuickWindow::frameSwapped, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    view.show();
    return app.exec();
}
