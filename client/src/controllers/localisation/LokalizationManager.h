#pragma once

#include "model/LanguageChoice.h"
#include "engine/Engine.h"

#include <QPointer>
#include <QQuickItem>

// The interface languages: applies one of the nine (writes every interface text into the scene and
// remembers the choice under "Language"), picks the language at start-up, refreshes the drop-down
// captions that a pick has emptied, and writes the shared notice messages.
class LokalizationManager : public platform::Behaviour {
    Q_OBJECT
    // The stored name of the language the texts are shown in now (by the full choice): texts the layout
    // picks itself follow it, and a language routine tells them when it changes.
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
public:
    LokalizationManager();
    ~LokalizationManager() override;
    static LokalizationManager* lokalizationManager;

    void Awake() override;
    // The start-up choice: the stored language, else the device language, else English.
    void Start() override;
    // The caption refresh.
    void Update() override;

    Q_INVOKABLE void Russian();
    Q_INVOKABLE void English();
    Q_INVOKABLE void Chinese();
    Q_INVOKABLE void Korean();
    Q_INVOKABLE void Japanese();
    Q_INVOKABLE void Spanish();
    Q_INVOKABLE void Portuguese();
    Q_INVOKABLE void French();
    Q_INVOKABLE void German();

    // The notice messages: each writes its text into the main menu's notice text; the caller then shows
    // the notice. The texts, in the language in force, for a notice that asks for its text again.
    static QString notEnoughCoinsNotice();
    static QString soldNotice(const QString& name, int coins);
    static QString gotNotice(int coins);
    static QString noConnectionNotice();
    static QString alreadyUsedNotice();
    static QString codeUsedNotice(int coins);
    static QString rankUpNotice();  // of the rank the rank line shows
    Q_INVOKABLE void cshoose();
    Q_INVOKABLE void cscript();
    Q_INVOKABLE void cscript2();
    Q_INVOKABLE void mmenu1();
    Q_INVOKABLE void mmenu2();
    Q_INVOKABLE void mmenu3();
    Q_INVOKABLE void mmenu4(int money);
    Q_INVOKABLE void rmanager();

    // Applies a language: the interface texts, the stored choice, and the open drop-down list closed.
    void apply(localisation::Language language);

    // The captions the refresh watches: the language drop-down and the two quality filters.
    QPointer<QQuickItem> dropcur, dropdlabel1, dropdlabel2;

    static QString language();

signals:
    void languageChanged();

private:
    void writeRow(QQuickItem* root, const QString& widget, bool group, const QString& text);
    // The label of the link to the maker's other game: Russian for Russian, English for every other language.
    void writeAnotherGame(localisation::Language language);
    // The texts the controllers wrote in the language before (the rank line, the list captions, the
    // shop's quality captions, the chat's placeholder).
    void rewriteControllerTexts();
};
