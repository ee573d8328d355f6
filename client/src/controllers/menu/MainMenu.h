#pragma once

#include "model/OutsideLinks.h"
#include "core/Assets.h"
#include "engine/Engine.h"
#include "services/Http.h"
#include "services/RewardedVideoListener.h"
#include "engine/Routine.h"
#include "model/SaveData.h"

#include "GameVersion.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <array>
#include <functional>
#include <optional>

// The game's one screen: the start-up of the whole game, the tab row (profile, cases, inventory,
// settings, chat) with the inventory's sub-tabs, the money frame, the profile with the player's name and
// counters, and the timed notices. Also carries the free openings by video, the promo codes, the version
// check and the outside links; it is the listener of the rewarded-video service. One class, a file for
// each of its duties: MainMenu.cpp (creation, first display, tabs, notices), MainMenuProfile.cpp,
// MainMenuFreeOpenings.cpp, MainMenuPromoCodes.cpp and MainMenuLinks.cpp.
class GameData;

class MainMenu : public platform::Behaviour, public platform::RewardedVideoListener {
    Q_OBJECT
    Q_PROPERTY(float timer MEMBER timer)
    Q_PROPERTY(QDateTime timerEnd MEMBER timerEnd)
public:
    explicit MainMenu(const GameData& data);
    ~MainMenu() override;
    static MainMenu* mainMenu;

    // Creation: clears the player state store, loads the picture sets, lets the knife shop build.
    void Awake() override;
    // First display: the profile tab.
    void Start() override;
    // Every frame: the free-opening countdown, the video request, the free-opening buttons.
    void Update() override;

    // The tabs.
    Q_INVOKABLE void profile();
    Q_INVOKABLE void caseandshop();
    Q_INVOKABLE void invent();
    Q_INVOKABLE void settings();
    Q_INVOKABLE void chatshow();
    Q_INVOKABLE void Contract();
    // Shows the knife shop and closes the case screens.
    Q_INVOKABLE void Shop();
    Q_INVOKABLE void appquit();
    // The quit control: asks first (the quit dialog's yes runs appquit, its no StayIn).
    Q_INVOKABLE void AskQuit();
    Q_INVOKABLE void StayIn();
    // The settings' version line, in a language by its stored name (the full choice for any other).
    Q_INVOKABLE QString versionLine(const QString& language = QString()) const;

    // The profile. A name belongs to one account: the tick asks the backend for the typed name and takes
    // it only once the backend has given it to this account; an empty name (or the player's own tag)
    // gives the name back. While the player types, the field asks whether the name is free, after a
    // pause in the typing and one question at a time, and says so under the field.
    Q_INVOKABLE void NameCheck();
    Q_INVOKABLE void ChangeName();
    Q_INVOKABLE void NameEdited();
    Q_INVOKABLE void UpdateProfile();
    // A name change is on its way to the backend (the chat waits for it before it connects).
    bool renaming() const { return renaming_; }
    // Seconds without typing before the name field asks the backend.
    static constexpr double kNameCheckPause = 0.6;
    // Removes the overlay an open item view left over the inventory list or the shop.
    Q_INVOKABLE void DestroyBlock();
    // Switches the inventory's model viewer on.
    Q_INVOKABLE void addcam();

    // The timed notices: the caller writes the text, then starts the notice.
    Q_INVOKABLE platform::Routine NoteApp();
    Q_INVOKABLE platform::Routine NoteAppLvl();
    Q_INVOKABLE platform::Routine NoteVideo();
    // The achievement notice (text `notetxt3`): an achievement has just been unlocked.
    Q_INVOKABLE platform::Routine NoteAchiv();

    // A notice's text in the language in force (nothing: the language has none, and the text stays
    // as it is). It is asked for when the notice shows, and again whenever the language changes
    // while it shows, so that a notice never lingers in the language just left.
    using NoticeText = std::function<std::optional<QString>()>;
    // The notice (`notetxt`), the rank notice (`notetxt2`) and the achievement notice (`notetxt3`),
    // each written with its text and shown as NoteApp, NoteAppLvl and NoteAchiv show it.
    void notice(NoticeText text);
    void rankNotice(NoticeText text);
    void achievementNotice(NoticeText text);
    // The language changed: the notices on screen are written again in it.
    void rewriteNotices();

    // Free opening by video: the free-opening button of case i, the free roll's start, the release
    // of the timer after the restore, and the refresh of the buttons.
    Q_INVOKABLE void RewardVideo(int i);
    Q_INVOKABLE void TempTime();
    Q_INVOKABLE void TimerGo();
    // A rewarded video is ready: the free openings are on offer.
    static bool freeOpeningOffered();
    Q_INVOKABLE platform::Routine RewardedVideoBut();

    // What the rewarded-video service reports (between frames).
    Q_INVOKABLE void onRewardedVideoLoaded(bool isPrecache) override;
    Q_INVOKABLE void onRewardedVideoFailedToLoad() override;
    Q_INVOKABLE void onRewardedVideoShown() override;
    Q_INVOKABLE void onRewardedVideoClicked() override;
    Q_INVOKABLE void onRewardedVideoClosed(bool finished) override;
    Q_INVOKABLE void onRewardedVideoFinished(double amount, const QString& name) override;
    Q_INVOKABLE void onRewardedVideoExpired() override;
    Q_INVOKABLE void onRewardedVideoShowFailed() override;

    // Promo codes: the entry, the send, the fifteen promotions asked one after the other (in the
    // order GetCode, GetCode2 ... GetCode9, GetCode11 ... GetCode15, GetCode10) and the redemption.
    Q_INVOKABLE void ShowInput();
    Q_INVOKABLE void SendPromoCode();
    Q_INVOKABLE platform::Routine GetCode();
    Q_INVOKABLE platform::Routine GetCode2();
    Q_INVOKABLE platform::Routine GetCode3();
    Q_INVOKABLE platform::Routine GetCode4();
    Q_INVOKABLE platform::Routine GetCode5();
    Q_INVOKABLE platform::Routine GetCode6();
    Q_INVOKABLE platform::Routine GetCode7();
    Q_INVOKABLE platform::Routine GetCode8();
    Q_INVOKABLE platform::Routine GetCode9();
    Q_INVOKABLE platform::Routine GetCode10();
    Q_INVOKABLE platform::Routine GetCode11();
    Q_INVOKABLE platform::Routine GetCode12();
    Q_INVOKABLE platform::Routine GetCode13();
    Q_INVOKABLE platform::Routine GetCode14();
    Q_INVOKABLE platform::Routine GetCode15();
    Q_INVOKABLE void CheckPromo(int money, const QString& fromserver);

    // Version check, player id and outside links.
    Q_INVOKABLE platform::Routine GetVer();
    Q_INVOKABLE void updatever();
    Q_INVOKABLE void Like();
    Q_INVOKABLE void anothergame();
    Q_INVOKABLE void VK();
    Q_INVOKABLE void Copy();
    Q_INVOKABLE void LeaderBut();

    // Panels.
    QPointer<QQuickItem> profilepanel, casepan, opencasepan, caseop, inventorypanel, shoppanel, shop,
        contrpan, settingspan, chatpan, casedrop, casefinal, drop1, drop2, drop3, Note, Notelvl, noteVideo,
        Noteachiv, blockimage, loadcirclechat, noverspan, quitpan;
    // The knife shop's card container.
    QPointer<QQuickItem> Content;
    // Tab underlines and sub-tab bars.
    QPointer<QQuickItem> lineprof, linecase, lineinv, lineset, linechat, upcase, upinv;
    // Tab icons and their pictures.
    QPointer<QQuickItem> profileim, caseim, inventim, settimg, chatimg;
    platform::Picture profilesp, profilesppres, casesp, casesppres, inventsp, inventsppres, settimgsp,
        settimgsppres, chatsp, chatpres;
    // Sub-tab markers and their pictures.
    QPointer<QQuickItem> InvAct, CaseAct, ShopAct, ContrAct;
    platform::Picture Active, Noactive;
    // Money and profile texts.
    QPointer<QQuickItem> MoneyFrame, moneyim, moneytext, playername, playername2, IF, moneytxt, MoneyCount,
        CaseCount, WeapCount;
    // The name field's tick and the line under the field that says what the backend thinks of the name.
    QPointer<QQuickItem> namebut, namestate;
    // The player id buttons and the places that show it.
    QPointer<QQuickItem> myidbut, myidbut2, myidbut3, myidbut4, myid, myid2, myid3, myid4, myidinput,
        myidinput2, myidinput3, myidinput4;
    // Promo-code entry.
    QPointer<QQuickItem> vvestpromo, inputpromooj, inputpromo, sendpromo, progbar;
    // Notice texts and the other-game link's label.
    QPointer<QQuickItem> notetxt, notetxt2, notetxt3, anothergametxt;
    // Free-opening buttons, buttons switched on and off with them, countdown texts.
    QList<QPointer<QQuickItem>> rewardbut, offbut, timeto;
    // The inventory's model viewer and its camera.
    QPointer<QQuickItem> cam;
    QPointer<QObject> mycam;

    // The item pictures of the collections, the models and every item picture.
    platform::PictureList weaps0, weaps1, weaps2, weaps3, weaps4, weaps5, weaps6, weaps7, weaps8, weaps9,
        weaps10, weaps23, weaps24, bayonet, bowie, combat, daggers, falcion, flip, gut, hunting, karambit,
        prodigy;
    platform::ModelList models;
    platform::PictureList shopSprite;

    // Used promo codes.
    QList<promolist> promo;
    // The free-opening cool-down, seconds: the length of the next one.
    float timer = 90;
    // The end of the current cool-down; long past until the first one starts.
    QDateTime timerEnd = QDateTime(QDate(1, 1, 1), QTime(0, 0));
    // The store and community links (data/links.json), as the run read them.
    OutsideLinks links;

    // The build the backend's version check is compared with, and the version the player sees: both
    // made from the project version (GameVersion.h).
    static inline const QString kBuild = QLatin1String(protocol::kBuild);
    static inline const QString kVersion = QLatin1String(protocol::kAppVersion);
    // The game's clock for the free openings: local time, running with the game's frames.
    QDateTime now() const;

    // The picture set of a collection field ("weaps0", "bayonet", ...); nullptr for any other name.
    platform::PictureList* pictureSet(const QString& field);

private:
    // The three notices a text can be asked again for, and what each shows now.
    enum class Notice { App, Rank, Achievement };
    struct ShownNotice {
        QPointer<QQuickItem> MainMenu::*panel;
        QPointer<QQuickItem> MainMenu::*text;
        NoticeText write;  // empty: written by its caller, once
    };
    std::array<ShownNotice, 3> notices_{{{&MainMenu::Note, &MainMenu::notetxt, {}},
                                         {&MainMenu::Notelvl, &MainMenu::notetxt2, {}},
                                         {&MainMenu::Noteachiv, &MainMenu::notetxt3, {}}}};
    void writeNotice(Notice which, NoticeText text);
    platform::Routine showNotice(QPointer<QQuickItem> panel);
    // Takes the chat panel's id widgets, making the panel when `make` says so.
    void lookUpChatId(bool make);
    // Writes what the free-opening texts last said (the waiting text, or the countdown at the
    // seconds it showed) in the player's language.
    void writeTimeto();
    // What the line under the name field says, and of which text of the field.
    enum class NameState { None, Free, Taken, Reserved, Invalid, Unchecked };
    void setNameState(NameState state, const QString& about = QString());
    // Writes the line in the player's language; it shows only while the field holds the text it speaks of.
    void showNameState();
    // Id, Key and the name, for the backend's name endpoints; nothing without an account or a key.
    static std::optional<platform::FormFields> nameFields(const QString& name);
    platform::Routine rename(QString name);
    // After the sign-in: the name the save chose is the player's only while the account holds it. One the
    // backend has given to nobody is claimed for the account; one another account holds is given up.
    platform::Routine confirmName();
    void nameRefusedAtSignIn(const QString& name);
    platform::Routine checkNameAfterPause(int edit);
    platform::Routine checkName();

    // What a tab shows. A field left empty leaves its widget as it is.
    struct TabLayout {
        std::optional<bool> moneyFrame;
        QQuickItem* line = nullptr;  // the one underline shown; none leaves them all
        bool moneyImage = false;
        bool profilePanel = false, casePanel = false, inventoryPanel = false, settingsPanel = false,
             contractPanel = false;
        std::optional<bool> chatPanel;
        bool caseBar = false, inventoryBar = false;
        bool markersChange = true;
        QQuickItem* activeMarker = nullptr;  // none: every marker inactive
        QQuickItem* pressedIcon = nullptr;
        bool chatIconChanges = true;
    };
    void leaveTab();
    void showTab(const TabLayout& layout);
    void setMarkers(QQuickItem* active);
    void pressIcon(QQuickItem* pressed, bool chatIconChanges);
    void setUpRewardedVideo();
    // timerEnd = now + timer, then timer back to 90.
    void startCooldown();
    // A case's strip is running (or its drop is on view): no free opening can start.
    static bool openingRuns();
    // A video that will not pay out: a new cool-down, no video on offer or asked for, the buttons
    // hidden and the case screen closed.
    void dropOffer();
    // Step `step` (1 to 15) of the promotion chain.
    platform::Routine promoStep(int step);
    void endPromoCheck();
    void openLink(const QUrl& link, const char* which);

    NameState nameState_ = NameState::None;
    QString nameStateAbout_;
    int nameEdits_ = 0;
    bool renaming_ = false;
    bool nameChecking_ = false;
    bool nameCheckWanted_ = false;  // the field changed while a question was on its way
    QString nameConfirmedFor_;      // the account whose name the sign-in confirmed
    // What the free-opening texts say: nothing yet, the waiting text, or the countdown.
    enum class Timeto { Untouched, Waiting, Countdown };
    Timeto timeto_ = Timeto::Untouched;
    qint64 timetoSeconds_ = 0;

    QDateTime clockStart_ = QDateTime::currentDateTime();
    double clockStartTime_ = platform::Engine::instance().unscaledTime();
};
