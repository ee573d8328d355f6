#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace platform {

// What a widget of a light list entry shows, kept without the widget: a text, or a picture by name
// and address. The controllers read and write it with the widget verbs (text, picture) as they do a
// widget's; the entry's face, made only while it is on screen, draws it.
class KeptWidget : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QString pictureName READ pictureName WRITE setPictureName NOTIFY changed)
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY changed)
public:
    // Told of every change besides the signal, without a connection (an entry of thousands keeps
    // several): called with the widget's parent.
    using Notify = void (*)(QObject* parent);
    explicit KeptWidget(QObject* parent = nullptr, Notify notify = nullptr)
        : QObject(parent), notify_(notify) {}

    QString text() const { return text_; }
    void setText(const QString& t) {
        if (t == text_)
            return;
        text_ = t;
        told();
    }
    QString pictureName() const { return pictureName_; }
    void setPictureName(const QString& n) {
        if (n == pictureName_)
            return;
        pictureName_ = n;
        told();
    }
    QUrl source() const { return source_; }
    void setSource(const QUrl& u) {
        if (u == source_)
            return;
        source_ = u;
        told();
    }

signals:
    void changed();

private:
    void told() {
        emit changed();
        if (notify_)
            notify_(parent());
    }
    Notify notify_ = nullptr;
    QString text_, pictureName_;
    QUrl source_;
};

}  // namespace platform
