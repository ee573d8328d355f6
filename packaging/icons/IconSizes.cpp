// iconsizes: the game's icon in the sizes desktops look for, made from the
// app icon the asset tool draws (Resources/ui/app.png).
//
//   iconsizes SOURCE.png DIR NAME SIZE...   writes DIR/<SIZE>x<SIZE>/apps/NAME.png for each SIZE
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "iconsizes: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        return fail("usage: iconsizes SOURCE.png DIR NAME SIZE...");
    }
    const QString sourcePath = QString::fromLocal8Bit(argv[1]);
    const QImage source = QImage(sourcePath).convertToFormat(QImage::Format_ARGB32);
    if (source.isNull()) {
        return fail(sourcePath + " cannot be read as a picture");
    }
    if (source.width() != source.height()) {
        return fail(sourcePath + " is not square");
    }
    const QString dir = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size < 8 || size > source.width()) {
            return fail(QStringLiteral("%1 is not a size from 8 to %2").arg(argv[i]).arg(source.width()));
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(dir).arg(size);
        if (!QDir().mkpath(folder)) {
            return fail(folder + " cannot be made");
        }
        // Qt's smooth scaling averages the source's pixels when it shrinks,
        // so the small sizes keep the case's outline instead of aliasing it.
        const QImage icon = source.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QString file = folder + "/" + name + ".png";
        if (!icon.save(file, "PNG")) {
            return fail(file + " cannot be written");
        }
    }
    return 0;
}
