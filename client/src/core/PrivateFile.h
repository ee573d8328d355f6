#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A small file of the game's own in its data folder (the platform's per-user
// application data location), readable and writable by this user only. The
// device key and the save still waiting for the backend live in such files.
class PrivateFile {
public:
    explicit PrivateFile(QString name) : name_(std::move(name)) {}

    static QString folder();
    QString path() const;

    // The file's bytes, or nothing when it is missing or cannot be read (then
    // `problem` says why, unless the file is simply missing). A file that
    // others could read is narrowed to this user first.
    std::optional<QByteArray> read(qint64 maxBytes, QString* problem = nullptr) const;

    // Replaces the file with these bytes in one step: they are written to a
    // new file, flushed and synced to disk, then renamed over the old one (and
    // the folder synced), so a crash leaves either the old file or the new
    // one, never a mix.
    bool write(const QByteArray& bytes, QString* problem = nullptr) const;

    // Creates the file with these bytes only if it does not exist yet, so two
    // runs starting at once cannot both think their bytes won.
    enum class Create { Created, Exists, Failed };
    Create create(const QByteArray& bytes, QString* problem = nullptr) const;

    bool remove() const;
    bool exists() const;

    // Moves the file out of the way under a name of its own (with the suffix
    // ".damaged": "device-key.damaged", then "device-key.damaged-2", ...), never
    // over one kept before: what was in it stays on the device for whoever can
    // still make sense of it. Gives the path it now has, or nothing when it
    // could not be moved (then `problem` says why).
    std::optional<QString> keepAside(QString* problem = nullptr,
                                     const QString& suffix = QStringLiteral(".damaged")) const;

private:
    QString name_;
};
