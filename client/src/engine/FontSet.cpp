#include "FontSet.h"

#include "core/Log.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <private/qfontdatabase_p.h>

#include <fontconfig/fontconfig.h>

#include <future>

namespace platform {

namespace {

struct State {
    bool narrowed = false;
    FcCharSet* chars = nullptr;  // what the narrowed fonts draw, together
    bool ascii = false;          // ... every printable ASCII character among it
};

State& state() {
    static State s;
    return s;
}

// The layout's font database reads the current font set-up anew the next time a text asks for a font.
void relayFonts() {
    if (QFontDatabasePrivate::instance()->populated)
        QFontDatabasePrivate::instance()->invalidate();
}

// The system's own font set-up file (FONTCONFIG_FILE when set), and its rules and folders.
bool loadSystemSetUp(FcConfig* config) {
#if FC_VERSION >= 21392
    FcChar8* file = FcConfigGetFilename(config, nullptr);
#else
    FcChar8* file = FcConfigFilename(nullptr);
#endif
    if (!file)
        return false;
    const bool ok = FcConfigParseAndLoad(config, file, FcTrue);
    FcStrFree(file);
    return ok;
}

// The family and those the set-up's rules put after it, in their order: the fonts the layout falls
// back on for a character the family lacks (and the desktop's own type among them) are of these.
QStringList withSubstitutes(FcConfig* config, const QString& family) {
    QStringList families{family};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcChar8* name = nullptr;
    for (int n = 0; FcPatternGetString(pattern, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
        const QString other = QString::fromUtf8(reinterpret_cast<const char*>(name));
        if (!other.isEmpty() && !families.contains(other))
            families << other;
    }
    FcPatternDestroy(pattern);
    return families;
}

// Every font not of these families is left out as the set-up builds its list of fonts.
QByteArray onlyFamilies(const QStringList& families) {
    QByteArray xml =
        "<?xml version=\"1.0\"?>\n<fontconfig><selectfont>"
        "<rejectfont><pattern></pattern></rejectfont><acceptfont>";
    for (const QString& family : families) {
        xml += "<pattern><patelt name=\"family\"><string>" + family.toHtmlEscaped().toUtf8() +
               "</string></patelt></pattern>";
    }
    xml += "</acceptfont></selectfont></fontconfig>";
    return xml;
}

// The characters the fonts of `config` draw, together; null when it has no font of `family`.
FcCharSet* charactersOf(FcConfig* config, const QString& family) {
    FcPattern* all = FcPatternCreate();
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, FC_CHARSET, nullptr);
    FcFontSet* fonts = FcFontList(config, all, wanted);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(all);
    if (!fonts)
        return nullptr;
    const QByteArray first = family.toUtf8();
    bool hasFirst = false;
    FcCharSet* chars = FcCharSetCreate();
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* name = nullptr;
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n) {
            if (first == reinterpret_cast<const char*>(name))
                hasFirst = true;
        }
        FcCharSet* own = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &own) == FcResultMatch)
            FcCharSetMerge(chars, own, nullptr);
    }
    FcFontSetDestroy(fonts);
    if (!hasFirst) {
        FcCharSetDestroy(chars);
        return nullptr;
    }
    return chars;
}

// Covers what the player types before the field it goes to lays it out.
class TypingWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (state().narrowed) {
            if (event->type() == QEvent::KeyPress) {
                const auto* key = static_cast<QKeyEvent*>(event);
                // A paste brings in the clipboard's text, which its key does not carry.
                if (key->matches(QKeySequence::Paste))
                    coverClipboard(QClipboard::Clipboard);
                else
                    FontSet::cover(key->text());
            } else if (event->type() == QEvent::InputMethod) {
                const auto* typed = static_cast<QInputMethodEvent*>(event);
                FontSet::cover(typed->commitString() + typed->preeditString());
            } else if (event->type() == QEvent::MouseButtonPress &&
                       static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
                // Where the system has a selection to paste, the middle button pastes it.
                coverClipboard(QClipboard::Selection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void coverClipboard(QClipboard::Mode mode) {
        QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                    ? QGuiApplication::clipboard()
                                    : nullptr;
        if (clipboard && (mode != QClipboard::Selection || clipboard->supportsSelection()))
            FontSet::cover(clipboard->text(mode));
    }
};

}  // namespace

namespace {

std::future<QString> pending;  // a narrowing under way, and what went wrong with it ("" when nothing)

// Narrows to the family; what went wrong, or "".
QString narrowTo(const QString& family) {
    State& s = state();
    if (s.narrowed)
        return {};
    if (family.isEmpty())
        return QStringLiteral("Fonts: no type named");
    FcConfig* config = FcConfigCreate();
    FcCharSet* chars = nullptr;
    bool built = config && loadSystemSetUp(config);
    if (built) {
        const QByteArray rule = onlyFamilies(withSubstitutes(config, family));
        built = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rule.constData()),
                                               FcTrue) &&
                FcConfigBuildFonts(config) && (chars = charactersOf(config, family));
    }
    if (!built || !FcConfigSetCurrent(config)) {
        if (chars)
            FcCharSetDestroy(chars);
        if (config)
            FcConfigDestroy(config);
        return QStringLiteral("Fonts: no font of ") + family +
               QStringLiteral(" found; the texts are laid out with every font of the system");
    }
    FcConfigDestroy(config);  // the current set-up holds it now
    s.chars = chars;
    s.ascii = true;
    for (char32_t c = 0x20; c < 0x7f; ++c)
        s.ascii = s.ascii && FcCharSetHasChar(chars, c);
    s.narrowed = true;
    relayFonts();
    return {};
}

}  // namespace

bool FontSet::narrow(const QString& family) {
    settle();
    const QString problem = narrowTo(family);
    if (!problem.isEmpty())
        Log::write(problem);
    return problem.isEmpty();
}

void FontSet::narrowSoon(const QString& family) {
    settle();
    if (state().narrowed)
        return;
    // Telling a layout that has read its fonts already is for the layout's own thread to do.
    if (QFontDatabasePrivate::instance()->populated) {
        narrow(family);
        return;
    }
    pending = std::async(std::launch::async, [family] { return narrowTo(family); });
}

void FontSet::settle() {
    if (!pending.valid())
        return;
    const QString problem = pending.get();
    if (!problem.isEmpty())
        Log::write(problem);
}

void FontSet::widen() {
    settle();
    State& s = state();
    if (!s.narrowed)
        return;
    s.narrowed = false;
    FcCharSetDestroy(s.chars);
    s.chars = nullptr;
    FcConfig* full = FcInitLoadConfigAndFonts();
    if (!full || !FcConfigSetCurrent(full)) {
        Log::write(QStringLiteral("Fonts: the system's font set-up could not be read again"));
        if (full)
            FcConfigDestroy(full);
        return;
    }
    FcConfigDestroy(full);
    relayFonts();
}

bool FontSet::narrowed() {
    return state().narrowed;
}

bool FontSet::covers(const QString& text) {
    settle();
    const State& s = state();
    if (!s.narrowed)
        return true;
    bool plain = true;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            plain = false;
            break;
        }
    }
    if (plain && s.ascii)
        return true;
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x20 || (c >= 0x7f && c < 0xa0))
            continue;  // controls draw nothing
        if (!FcCharSetHasChar(s.chars, c))
            return false;
    }
    return true;
}

void FontSet::cover(const QString& text) {
    if (!covers(text))
        widen();
}

void FontSet::watchTyping() {
    static TypingWatch* watch = nullptr;
    if (watch || !QCoreApplication::instance())
        return;
    watch = new TypingWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}

}  // namespace platform
