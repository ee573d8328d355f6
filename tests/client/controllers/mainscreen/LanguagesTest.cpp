/*
 * Checks that choosing a language rewrites the game's texts, and that the messages, captions and
 * fonts fit the language chosen. The tests drive the running game through its LokalizationManager,
 * either calling a language's method directly or invoking it by name, then read the widgets back.
 * A language method stores its choice in the preferences and writes at once, while some captions
 * are written again only by a later frame, so several tests step a frame before they look. Others
 * plant a marker text first, to tell a text left alone from one written again.
 */
#include "../GameFixture.h"
#include "controllers/cases/CaseScript.h"
#include "model/ItemIdentity.h"
#include "controllers/chat/ChatManager.h"
#include "controllers/inventory/SaveWeapon.h"
#include "model/InterfaceTexts.h"
#include "controllers/localisation/LokalizationManager.h"
#include "controllers/menu/MainMenu.h"
#include "engine/Audio.h"
#include "core/PlayerPrefs.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "controllers/progression/RankManager.h"
#include "controllers/shop/ItemHolder.h"
#include "controllers/shop/Knifeshop.h"
#include "engine/FontSet.h"
#include "model/TextFile.h"

#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlEngine>

namespace ui = platform::ui;
using localisation::Language;
using localisation::LanguageChoice;

namespace {

class LanguagesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Read after the base SetUp. A null ends the test here, before a test body can use the
        // pointer.
        lm = LokalizationManager::lokalizationManager;
        ASSERT_TRUE(lm);
    }
    // Extra members of a group, as a panel may hold several.
    QQuickItem* addText(const QString& name) {
        QQmlEngine* engine = platform::Scene::current().engine();
        QQmlComponent c(engine);
        c.setData("import QtQuick\nText {}", QUrl());
        // create() hands the new item to the caller, so it needs an owner. The parent item only
        // places it in the visual tree; the QObject parent set below is what deletes it along with
        // the canvas.
        auto* item = qobject_cast<QQuickItem*>(c.create());
        item->setObjectName(name);
        item->setParentItem(platform::Scene::current().canvas());
        item->setParent(platform::Scene::current().canvas());
        return item;
    }
    LokalizationManager* lm = nullptr;
};

// Texts the game shows word for word, by language (the last three per row are group texts).
const struct {
    // Serves three times: as the name of the method to invoke, as the value expected in the
    // preferences and as the trace label.
    const char* language;
    const char* dropcur;
    const char* updatebut;
    const char* notevid;
    const char* freebut;
} kRows[] = {
    {"Russian", "Русский", "Обновить", "Смотрите видео для бесплатного открытия!", "БЕСПЛАТНО"},
    {"English", "English", "Update", "Watch the video for free opening!", "FREE"},
    {"Chinese", "中国", "更新", "观看视频免费开放！", "FREE"},
    {"Korean", "한국어", "업데이트", "비디오보에 대한 무료 개방!", "FREE"},
    {"Japanese", "日本語", "更新する", "の映像を無料でオープン！", "FREE"},
    {"Spanish", "Espanhol", "Actualizar", "Mira el vídeo gratis de apertura!", "FREE"},
    {"Portuguese", "Português", "Atualizar", "Veja o vídeo gratuitamente para abrir!", "FREE"},
    {"French", "Le français", "Mettre à jour", "Regardez les vidéos pour l'ouverture gratuite!", "FREE"},
    {"German", "Deutsch", "Aktualisieren", "Sieh dir das Video zum kostenlosen öffnen an!", "FREE"},
};

// Runs the languages one after another in the same game, so each has to overwrite what the one
// before it wrote.
TEST_F(LanguagesTest, EachLanguageWritesEveryWidgetAndEveryMemberOfAGroup) {
    // Two more members for each name make every group hold at least two, so a routine that writes
    // only the first one it finds is caught.
    for (const char* group : {"connecttxt", "caseopen", "freebut", "notevid"}) {
        addText(group);
        addText(group);
    }
    QString englishConnect, englishOpen;
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.language);
        // invokeMethod returns false when the manager has no invokable method of that name, so a
        // renamed routine fails here.
        ASSERT_TRUE(QMetaObject::invokeMethod(lm, row.language));
        EXPECT_EQ(platform::prefs().getString("Language"), row.language);
        EXPECT_EQ(text("dropcur"), QString::fromUtf8(row.dropcur));
        EXPECT_EQ(text("updatebut"), QString::fromUtf8(row.updatebut));
        // Collects every widget with the name, where text() gives the text of a single one.
        auto all = [](const char* group) { return ui::findAll(platform::Scene::current().root(), group); };
        for (QQuickItem* w : all("notevid"))
            EXPECT_EQ(ui::text(w), QString::fromUtf8(row.notevid));
        for (QQuickItem* w : all("freebut"))
            EXPECT_EQ(ui::text(w), QString::fromUtf8(row.freebut));
        // The groups whose texts are ours: every member alike, and translated.
        for (const char* group : {"connecttxt", "caseopen"}) {
            const QList<QQuickItem*> members = all(group);
            // With one member the loop below would compare it only with itself.
            ASSERT_GE(members.size(), 2);
            for (QQuickItem* w : members)
                EXPECT_EQ(ui::text(w), ui::text(members.first())) << group;
        }
        // The English wording is kept when its turn comes and compared after the loop. If the row
        // were gone, both strings would stay empty and the checks below would fail.
        if (QLatin1String(row.language) == QLatin1String("English")) {
            englishConnect = ui::text(all("connecttxt").first());
            englishOpen = ui::text(all("caseopen").first());
        }
    }
    EXPECT_EQ(englishConnect, "Connecting...");
    EXPECT_EQ(englishOpen, "Open");
}

// Compares each row of the table with its own English text, so a translation that was never filled
// in and just repeats the English is found.
TEST(InterfaceTextTable, OurTranslationsAreNotEnglishCopies) {
    // The rows that stay English on purpose, and the words that are the same in both languages.
    const QStringList english = {"yourgmail", "freebut"};
    // Exceptions for one language of a row only; the other languages of these rows are still
    // compared.
    const QList<std::pair<QString, Language>> sameWord = {{"shopbut", Language::German},
                                                          {"No", Language::Spanish}};
    // Pins the size of the table: adding or removing a row means changing this number too.
    ASSERT_EQ(InterfaceTexts::rows().size(), 51);
    for (const InterfaceTexts::Row& row : InterfaceTexts::rows()) {
        if (english.contains(row.widget))
            continue;
        for (Language l : LanguageChoice::all()) {
            // English would be compared with itself and always fail.
            if (l == Language::English || sameWord.contains({row.widget, l}))
                continue;
            EXPECT_NE(LanguageChoice::text(row.texts, l), LanguageChoice::text(row.texts, Language::English))
                << row.widget.toStdString() << " in " << LanguageChoice::storedName(l).toStdString();
        }
    }
}

TEST_F(LanguagesTest, SpanishCaptionIsEspanholUntilItHasBeenEmptied) {
    MainMenu::mainMenu->settings();
    // Goes through the drop-down as a player does: one click opens the list, another picks the
    // entry.
    ASSERT_TRUE(QMetaObject::invokeMethod(widget("langdrop"), "clicked"));
    QQuickItem* entry = widget("Dropdown List/Spanish");
    ASSERT_TRUE(entry);
    ASSERT_TRUE(QMetaObject::invokeMethod(entry, "clicked"));
    EXPECT_EQ(text("dropcur"), "Espanhol") << "the entry's text, then the routine's caption";
    EXPECT_EQ(platform::prefs().getString("Language"), "Spanish");
    game->frame();
    EXPECT_FALSE(widget("Dropdown List")) << "picking a language closes the list";
    EXPECT_FALSE(widget("Blocker"));
    EXPECT_EQ(text("dropcur"), "Espanhol");
    // An empty caption is what makes the next frame write the captions again. That refresh spells
    // the name Español, where the language routine wrote Espanhol.
    ui::setText(widget("dropcur"), "");
    game->frame();
    EXPECT_EQ(text("dropcur"), QString::fromUtf8("Español"));
}

TEST_F(LanguagesTest, TheCaptionRefreshWritesOnlyOnceACaptionIsEmpty) {
    lm->Russian();
    // A marker no language would write: if it is still there after a frame, the refresh did not
    // run.
    ui::setText(MainMenu::mainMenu->anothergametxt, "untouched");
    game->frame();
    EXPECT_EQ(text("anothergametxt"), "untouched") << "all captions hold text";
    // Emptying this one caption is enough to have the others written too, the marker among them.
    ui::setText(widget("dropcur"), "");
    // The label may be absent from the scene, so it is marked and checked only when found.
    if (widget("dropdlabel1"))
        ui::setText(widget("dropdlabel1"), "kept until the refresh");
    game->frame();
    EXPECT_EQ(text("dropcur"), "Русский");
    EXPECT_EQ(text("anothergametxt"), "Другие игры от Quillgate");
    if (widget("dropdlabel1")) {
        EXPECT_EQ(text("dropdlabel1"), "Показать все");
    }
    // The routine itself writes at once, so no frame is needed before the check.
    lm->German();
    EXPECT_EQ(text("anothergametxt"), "Weitere Spiele von Quillgate");
}

TEST_F(LanguagesTest, PortugueseShowsPortugueseEverywhere) {
    lm->Portuguese();
    EXPECT_EQ(platform::prefs().getString("Language"), "Portuguese");
    lm->mmenu1();  // full choice
    EXPECT_EQ(text("notetxt"), "Nenhuma conexão com o Google Play Services");
    // Emptied so that the next frame has to write the caption itself; otherwise the check would
    // only see what Portuguese() left there.
    ui::setText(widget("dropcur"), "");
    game->frame();  // keyed choice
    EXPECT_EQ(text("dropcur"), "Português");
    // The quality captions and the link too, though this is an English-language device.
    EXPECT_EQ(item::qualityCaption("blue").value_or(""), QString::fromUtf8("Qualidade básica"));
    EXPECT_EQ(text("anothergametxt"), "Outros jogos da Quillgate");
}

// The number follows the translated text directly, so any space before it belongs to the text: the
// English message ends in "+ 2000" and the French in "+2000".
TEST_F(LanguagesTest, MessagesRunStraightIntoTheirNumbers) {
    lm->English();
    lm->mmenu4(2000);
    EXPECT_TRUE(text("notetxt").endsWith("+ 2000")) << text("notetxt").toStdString();
    lm->French();
    lm->mmenu4(2000);
    EXPECT_TRUE(text("notetxt").endsWith("succès!+2000")) << text("notetxt").toStdString();
    lm->mmenu3();
    EXPECT_EQ(text("notetxt"), "Vous avez déjà utilisé ce code promotionnel.");
    lm->English();
    // rmanager builds its message from what the rank widget shows at that moment, so "Level 3" set
    // here turns up inside the sentence.
    ui::setText(widget("rank"), "Level 3");
    lm->rmanager();
    EXPECT_EQ(text("notetxt2"), "Congratulations! Your rank has gone up! Level 3!");
    lm->cshoose();
    EXPECT_EQ(text("notetxt"), "You have not enough coins!");
}

TEST_F(LanguagesTest, TheDropMessagesUseTheCurrentDropAndTheAlertFollowsTheSwitch) {
    ASSERT_TRUE(CaseScript::cs);
    // The two drop messages take their values from these fields when they are called: cscript uses
    // the name and the price, cscript2 the price alone.
    CaseScript::cs->nametemp = "Arrow Bite";
    CaseScript::cs->sellcost = 350;
    lm->Russian();
    lm->cscript();
    EXPECT_EQ(text("notetxt"), "Arrow Bite продан за 350");
    // The text must come out the same with sound on and off; only the alert depends on the
    // setting.
    for (int sound : {1, 0}) {
        platform::prefs().setInt("Sound", sound);
        // The record of played sounds builds up, so without this the alert of the first pass would
        // still be found in the second, where none may play.
        platform::AudioSource::clearPlayed();
        lm->cscript2();
        EXPECT_EQ(text("notetxt"), "Вы получили 350");
        EXPECT_EQ(platform::AudioSource::played().contains(ButtonsAudio::buttonsAudio->ErrorSound.name),
                  sound == 1);
    }
}

TEST_F(LanguagesTest, AStoredLanguageOutsideTheNineLeavesTheTexts) {
    // A marker: Start must leave it in place when the stored name is not one of the languages.
    ui::setText(widget("sound"), "as the scene has it");
    platform::prefs().setString("Language", "Klingon");
    lm->Start();
    EXPECT_EQ(text("sound"), "as the scene has it");
    EXPECT_EQ(platform::prefs().getString("Language"), "Klingon");
    // The same call with a known name does write, which shows that the marker survived because of
    // the name and not because Start writes nothing.
    platform::prefs().setString("Language", "German");
    lm->Start();
    EXPECT_EQ(text("sound"), "Ton:");
}

// Every text of the scene, shown or not: the texts of its items and the placeholders of its fields,
// with the objectName path that holds them.
QList<std::pair<QString, QString>> sceneTexts() {
    QList<std::pair<QString, QString>> out;
    // An item can be reached both as a QObject child and as a child item. Remembering the visited
    // ones lists each text once and keeps the walk from going round in circles.
    QSet<const QObject*> seen;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const QObject*, const QString&)> walk = [&](const QObject* o, const QString& path) {
        if (!o || seen.contains(o))
            return;
        seen.insert(o);
        const QString here = path + "/" + o->objectName();
        for (const char* property : {"text", "placeholderText"}) {
            const QVariant v = o->property(property);
            // Objects without the property return an invalid variant, whose type is not QString,
            // so they are passed over.
            if (v.typeId() == QMetaType::QString && !v.toString().isEmpty())
                out.append({here, v.toString()});
        }
        for (const QObject* c : o->children())
            walk(c, here);
        // Child items may have a different QObject parent or none, so children() alone could miss
        // them.
        if (const auto* item = qobject_cast<const QQuickItem*>(o)) {
            for (const QQuickItem* c : item->childItems())
                walk(c, here);
        }
    };
    walk(platform::Scene::current().root(), QString());
    return out;
}

// A language picked after Russian leaves no Russian text anywhere in the scene: the interface texts,
// the texts the controllers wrote (the rank line, the filter caption, the shop's quality captions,
// the chat's placeholder) and the ones the layout picks itself (the empty-inventory hint).
TEST_F(LanguagesTest, ALanguageChangeRewritesEveryText) {
    // Gives the rank line a number to end in, which is checked after each change of language.
    platform::prefs().setInt("Rank", 3);
    QQuickItem* input = widget("_input");
    ASSERT_TRUE(input);
    for (const char* control : {"tabinventory", "invbut"})
        ASSERT_TRUE(QMetaObject::invokeMethod(widget(control), "clicked"));
    game->frame();
    // Sets a filter in both lists, so that their captions differ from the "show all" text. A
    // language change has to translate the filter's caption, not put the list back to showing
    // everything.
    SaveWeapon::saveWeapon->ViewRed();
    Knifeshop::knifeshop->ViewPink();
    // None of the other eight languages uses Cyrillic letters, so a single one in any text marks a
    // leftover.
    const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    for (Language language : LanguageChoice::all()) {
        if (language == Language::Russian)
            continue;
        SCOPED_TRACE(LanguageChoice::storedName(language).toStdString());
        // Back to Russian before each language; otherwise the one before would already have
        // replaced the Russian texts and a leftover could go unseen.
        lm->Russian();
        game->frame();
        const QString russianRank = text("rank"), russianCaption = text("dropdlabel1");
        // Makes sure there is Russian to replace, since finding none afterwards would prove
        // nothing otherwise.
        EXPECT_TRUE(russianRank.contains(cyrillic)) << russianRank.toStdString();
        ASSERT_TRUE(QMetaObject::invokeMethod(lm, LanguageChoice::storedName(language).toUtf8().constData()));
        game->frame();
        // Hidden texts count as well, as a panel opened later would show them.
        for (const auto& [path, t] : sceneTexts())
            EXPECT_FALSE(t.contains(cyrillic)) << path.toStdString() << ": " << t.toStdString();
        EXPECT_TRUE(text("rank").endsWith(" 3")) << text("rank").toStdString();
        // The number is the same in both, so a difference has to come from the words.
        EXPECT_NE(text("rank"), russianRank);
        EXPECT_NE(text("dropdlabel1"), russianCaption);
        EXPECT_NE(text("dropdlabel1"), text("showall1")) << "the red filter is still in force";
        EXPECT_NE(text("dropdlabel2"), text("showall2")) << "the pink filter is still in force";
        EXPECT_FALSE(input->property("placeholderText").toString().isEmpty());
    }
    // And back to Russian: the same texts in Russian.
    lm->Russian();
    game->frame();
    EXPECT_TRUE(text("rank").contains(cyrillic));
    EXPECT_TRUE(text("dropdlabel1").contains(cyrillic));
    EXPECT_TRUE(input->property("placeholderText").toString().contains(cyrillic));
    for (const auto& c : Knifeshop::knifeshop->itemHolderList)
        EXPECT_TRUE(ItemHolder::of(c)->collection.contains(cyrillic))
            << ItemHolder::of(c)->collection.toStdString();
    QStringList hints;
    // The texts of all the children are joined, so the check does not depend on which of them
    // holds the hint.
    for (QQuickItem* c : ui::children(widget("emptyinventory")))
        hints << ui::text(c);
    EXPECT_TRUE(hints.join("").contains(cyrillic)) << hints.join("|").toStdString();
}

// The game starts with the fonts of its type and those it falls back on only, and every text it has
// is drawn with them: every language's texts on the screen, every text of its data in the nine
// languages and every item's name. A language change widens nothing.
TEST_F(LanguagesTest, EveryLanguageIsDrawnWithTheFontsTheGameStartsWith) {
    using platform::FontSet;
    ASSERT_TRUE(FontSet::narrowed());
    EXPECT_EQ(widget("connecttxt")->property("font").value<QFont>().family(),
              QString::fromLatin1(Game::kTypeFamily));
    const TextFile& texts = TextFile::game();
    // An empty table would let the loop below pass without checking anything; the item list gets
    // the same guard.
    ASSERT_FALSE(texts.keys().isEmpty());
    for (const QString& key : texts.keys()) {
        // Looks at every language's message for the key, whatever language is chosen at the
        // moment.
        for (const QString& t : texts.messages(key))
            EXPECT_TRUE(FontSet::covers(t)) << key.toStdString() << ": " << t.toStdString();
    }
    ASSERT_FALSE(game->data().items.knifelist.isEmpty());
    for (const Knifes& item : game->data().items.knifelist)
        EXPECT_TRUE(FontSet::covers(item.weapName)) << item.weapName.toStdString();
    // The scene also holds texts put together while the game runs, so it is checked in each
    // language as well as the stored data.
    for (Language language : LanguageChoice::all()) {
        SCOPED_TRACE(LanguageChoice::storedName(language).toStdString());
        ASSERT_TRUE(QMetaObject::invokeMethod(lm, LanguageChoice::storedName(language).toUtf8().constData()));
        game->frame();
        for (const auto& [path, t] : sceneTexts())
            EXPECT_TRUE(FontSet::covers(t)) << path.toStdString() << ": " << t.toStdString();
        // Still narrowed after the switch; if the font set had widened, the coverage found above
        // would say nothing about the starting fonts.
        EXPECT_TRUE(FontSet::narrowed());
    }
}

}  // namespace
