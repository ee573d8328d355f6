// assetgen: draws the game's art and sounds from its layout data.
//
//   assetgen --out DIR                    write Resources/ (item pictures, models, logos, cases, strip,
//                                         ui, sounds)
//   assetgen --contact-sheet FILE.png     every item picture on one sheet
//   assetgen --model-sheet FILE.png       every 3D model, rendered from four sides
//   assetgen --folder-sheet DIR FILE.png  every picture of a generated folder on one sheet
//   --data DIR     the layout data (default: the source tree's data/)
//   --only PREFIX  sheets show only the pictures whose name starts with PREFIX
//   --stamp FILE   touched after a successful --out, for the build
#include "AssetData.h"
#include "ContactSheet.h"
#include "Quality.h"
#include "ResourceWriter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#ifndef CASESIM_DATA_SOURCE
// Used when the build does not define the data folder; being relative, it then depends on the
// directory the tool is started from.
#define CASESIM_DATA_SOURCE "data"
#endif

namespace {
// Returns the exit code as well, so main can report and leave in one statement.
int fail(const QString& message) {
    std::fprintf(stderr, "assetgen: %s\n", qPrintable(message));
    return 1;
}
bool save(const QImage& img, const QString& file) {
    return img.save(file, "PNG");
}
}  // namespace

int main(int argc, char** argv) {
    // Must happen before QGuiApplication is constructed, which picks its platform plugin there.
    // Offscreen lets the tool run without a display, and a platform set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription("Draws the game's art and sounds from its layout data.");
    cli.addHelpOption();
    const QCommandLineOption dataOpt("data", "Layout data folder.", "DIR", CASESIM_DATA_SOURCE);
    const QCommandLineOption outOpt("out", "Write the Resources folder here.", "DIR");
    const QCommandLineOption sheetOpt("contact-sheet", "Write a contact sheet of every item picture.",
                                      "FILE");
    const QCommandLineOption modelOpt("model-sheet", "Write renderings of every 3D model.", "FILE");
    const QCommandLineOption onlyOpt("only", "Sheets show only pictures starting with this.", "PREFIX");
    const QCommandLineOption stampOpt("stamp", "Touch this file after writing the resources.", "FILE");
    const QCommandLineOption folderOpt(
        "folder-sheet", "Put every picture of a folder on one sheet (FILE.png as argument).", "DIR");
    cli.addOptions({dataOpt, outOpt, sheetOpt, modelOpt, onlyOpt, stampOpt, folderOpt});
    cli.addPositionalArgument("FILE.png", "With --folder-sheet: the sheet to write.");
    // Handles --help and unknown options itself by ending the program, so the code below sees only
    // options that parsed.
    cli.process(app);
    // Handled before the layout data is loaded, so it works without that data; the other job
    // options are ignored when this one is given.
    if (cli.isSet(folderOpt)) {
        if (cli.positionalArguments().size() != 1)
            return fail("--folder-sheet DIR needs the sheet's file name after it");
        QList<ContactSheet::Tile> tiles;
        const QDir dir(cli.value(folderOpt));
        for (const QString& f : dir.entryList({"*.png"}, QDir::Files, QDir::Name)) {
            tiles.append({QImage(dir.filePath(f)), f, QColor(90, 96, 110)});
        }
        // The first picture sets the tile size for the whole sheet, fitted into 256 x 192 with its
        // proportions kept: 512 x 256 becomes 256 x 128.
        const QSize thumb =
            tiles.isEmpty() ? QSize(128, 128) : tiles[0].picture.size().scaled(256, 192, Qt::KeepAspectRatio);
        return save(ContactSheet::compose(tiles, thumb, 6), cli.positionalArguments()[0])
                   ? 0
                   : fail("cannot write the sheet");
    }
    // The options --data, --only and --stamp only modify a job, so they do not count as one.
    if (!cli.isSet(outOpt) && !cli.isSet(sheetOpt) && !cli.isSet(modelOpt)) {
        return fail("nothing to do: give --out DIR, --contact-sheet FILE.png or --model-sheet FILE.png");
    }

    AssetData data;
    QString error;
    if (!data.load(cli.value(dataOpt), &error))
        return fail(error);
    ResourceWriter writer(data);
    // Warnings go to stderr but neither stop the run nor change the exit code.
    for (const QString& w : writer.warnings())
        std::fprintf(stderr, "assetgen: warning: %s\n", qPrintable(w));

    // The three outputs are independent and one call may ask for all of them. They run in the
    // order resources, contact sheet, model sheet, and the first failure ends the run, leaving
    // what was already written.
    if (cli.isSet(outOpt)) {
        if (!writer.writeAll(cli.value(outOpt), &error))
            return fail(error);
        // Reached only after writeAll succeeded, so a failed run leaves an old stamp untouched and
        // a build that compares times can see the work is still due. Truncating and writing gives
        // the file a new modification time.
        if (cli.isSet(stampOpt)) {
            QFile stamp(cli.value(stampOpt));
            if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return fail(cli.value(stampOpt) + ": cannot be written");
            stamp.write(QByteArray::number(data.items.size()) + " item pictures\n");
        }
    }
    // Empty when --only is not given. It narrows the two sheets below, while writeAll above has
    // already run without it.
    const QString only = cli.value(onlyOpt);
    if (cli.isSet(sheetOpt)) {
        // Pictures and items are matched by index in the loop below, so both calls must get the
        // same prefix and return the same order.
        const QList<QImage> pictures = writer.itemPictures(only);
        const QList<const AssetData::Item*> items = writer.items(only);
        QList<ContactSheet::Tile> tiles;
        for (qsizetype i = 0; i < items.size(); ++i) {
            tiles.append({pictures[i],
                          items[i]->picture + "  " + items[i]->model.toUpper() + " | " + items[i]->weapName,
                          Quality::colour(ResourceWriter::tierOf(*items[i]))});
        }
        // Keeps large sheets from growing too tall: 60 tiles in 4 columns need 15 rows, 61 tiles
        // in 10 columns need 7.
        const int columns = tiles.size() > 60 ? 10 : 4;
        if (!save(ContactSheet::compose(tiles, QSize(256, 128), columns), cli.value(sheetOpt))) {
            return fail(cli.value(sheetOpt) + ": cannot be written");
        }
    }
    // The && means the models are rendered only when the sheet was asked for.
    if (cli.isSet(modelOpt) && !save(writer.modelSheet(only), cli.value(modelOpt))) {
        return fail(cli.value(modelOpt) + ": cannot be written");
    }
    return 0;
}
