#pragma once

#include "../GameFixture.h"
#include "FakeBackend.h"
#include "VaultProcess.h"

#include "model/Knifes.h"
#include "controllers/inventory/SaveWeapon.h"
#include "model/InterfaceTexts.h"
#include "controllers/progression/RankManager.h"
#include "controllers/shop/Knifeshop.h"
#include "controllers/state/DBManager.h"
#include "controllers/state/DeviceIdentity.h"
#include "services/vault/DeviceKey.h"
#include "core/PrivateFile.h"
#include "model/SaveData.h"
#include "controllers/state/SaveLoad.h"
#include "model/UnsentSnapshot.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <optional>

// The backend's paths the sync and the transfer use.
inline const QString kRegister = QStringLiteral("/vault/regcase2.php");
inline const QString kFetch = QStringLiteral("/vault/lognew2.php");
inline const QString kSave = QStringLiteral("/vault/getdata3.php");
inline const QString kTime = QStringLiteral("/vault/time.php");
inline const QString kTransfer = QStringLiteral("/vault/transfer.php");
inline const QString kClaim = QStringLiteral("/vault/claim.php");

// The game against a backend of the test's choosing, on a device whose data
// folder (its key, its unsent save) is a folder of the test's own. Another
// device name is another device; the same name after restartGame() is the same
// phone started again.
class SyncFixture : public GameFixture {
protected:
    // The account of the test device: its identifier in upper case.
    static inline const QString kAccount = QStringLiteral("TEST-DEVICE-1");

    void SetUp() override {
        ASSERT_TRUE(devices_.isValid());
        useDevice(QStringLiteral("phone"));
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        qputenv("XDG_DATA_HOME", outside_);
    }

    void useDevice(const QString& name) {
        qputenv("XDG_DATA_HOME", devices_.filePath(name).toUtf8());
        deviceName_ = name;
    }

    platform::QtHttpClient& transport() { return dynamic_cast<platform::QtHttpClient&>(platform::http()); }
    void connectTo(const QUrl& backend) {
        backend_ = backend;
        ASSERT_TRUE(transport().setBaseUrl(backend));
    }

    // Quits, then starts the game again on the same device and backend.
    void restartGame() {
        GameOptions options;
        options.backend = backend_.toString();
        launch(options);
    }

    // Presses connect on the sign-in panel and waits for the outcome: true once
    // the restore has hidden the panel, false when the connect control is
    // back for another try.
    bool signIn() {
        click(QStringLiteral("podklbut"));
        const RankManager* r = RankManager::rankManager;
        runUntil([r] { return !platform::ui::shown(r->autpan) || platform::ui::shown(r->podklbut); }, 30);
        return !platform::ui::shown(r->autpan);
    }
    // Waits until no upload is on its way.
    bool settle() {
        return runUntil([] { return !DBManager::dBManager->uploading(); }, 30);
    }
    void save() { SaveLoad::saveload->Saving(false); }
    // A save with these coins that does not get through: the error panel
    // shows, and the device keeps the snapshot until the backend takes it.
    void saveThatFails(int coins) {
        prefs.setInt(QStringLiteral("Coins"), coins);
        save();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(shown(QStringLiteral("errorpan")));
        EXPECT_FALSE(shown(QStringLiteral("errorpan/progressbar")));
        EXPECT_EQ(SaveData::fromJson(snapshot())->money, coins);
        ASSERT_TRUE(UnsentSnapshot::load());
        EXPECT_EQ(UnsentSnapshot::load()->SaveFile, snapshot());
    }

    QString id() const { return prefs.getString(QStringLiteral("googleid")); }
    // What the sign-in panel tells the player, and a message as an English-speaking player reads it.
    QString signInNote() const {
        return shown(QStringLiteral("signinnote")) ? text(QStringLiteral("signinnote")) : QString();
    }
    static QString english(const localisation::Messages& m, const QStringList& args = {}) {
        QString t = localisation::LanguageChoice::text(m, localisation::Language::English);
        for (const QString& a : args)
            t = t.arg(a);
        return t;
    }
    // A device whose system reports no identifier: the game keeps its own (DeviceIdentity).
    void keepOwnIdentity() { device.setUniqueId(QString()); }
    // A file of the device's data folder, as bytes, written or read past the game.
    static void writeDeviceFile(const QString& name, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(PrivateFile::folder()));
        QFile f(PrivateFile(name).path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray readDeviceFile(const QString& name) {
        QFile f(PrivateFile(name).path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The save still waiting for the backend, written as an earlier run (or a damaged disk) left it.
    static void leaveUnsent(const QString& account, const QString& saveFile) {
        const QJsonObject o{{"Id", account}, {"SaveFile", saveFile}, {"LastSeen", ""}, {"Coins", "5"}};
        writeDeviceFile(UnsentSnapshot::fileName(), QJsonDocument(o).toJson(QJsonDocument::Compact));
    }
    static QString deviceKey() { return DeviceKey::value(); }
    QString snapshot() const { return prefs.getString(QStringLiteral("SaveData")); }
    static int countLogged(const QString& start) {
        int n = 0;
        for (const QString& l : platform::Log::lines())
            n += l.startsWith(start) ? 1 : 0;
        return n;
    }
    static bool loggedStartingWith(const QString& start) { return countLogged(start) > 0; }

    // Three items of the catalogue (a StatTrack one among them) and some progress.
    static SaveData threeItems() {
        const QList<Knifes>& list = Knifeshop::knifeshop->knifelist;
        SaveData d;
        for (const int at : {0, 40, 150}) {
            const Knifes& e = list[at];
            d.shopList.append(InvWeapon(e.SpriteName, int(d.shopList.size()), e.type, e.weapName,
                                        e.knifePrice * (at == 40 ? 2 : 1), at == 40, e.model));
        }
        d.promo.append(promolist(QStringLiteral("WINTER"), 1));
        d.rank = 2;
        d.exp = 300;
        d.money = 777;
        d.weaps = 3;
        d.cases = 5;
        d.name = QStringLiteral("test-device-1");
        d.name2 = QStringLiteral("Bob");
        return d;
    }

    // The pictures of the inventory's records, in list order.
    static QStringList inventoryPictures() {
        QStringList out;
        for (const InvWeapon& w : SaveWeapon::saveWeapon->invitems)
            out.append(w.SpriteName);
        return out;
    }
    static QStringList pictures(const SaveData& d) {
        QStringList out;
        for (const InvWeapon& w : d.shopList)
            out.append(w.SpriteName);
        return out;
    }

    QTemporaryDir devices_;
    QString deviceName_;
    QUrl backend_;
    QByteArray outside_ = qgetenv("XDG_DATA_HOME");
};

// The game against the real vault-server, with an account of its own.
class VaultFixture : public SyncFixture {
protected:
    void SetUp() override {
        SyncFixture::SetUp();
        QString error;
        ASSERT_TRUE(vault.start(&error)) << error.toStdString();
        connectTo(vault.url());
    }
    void TearDown() override {
        if (HasFailure())
            std::fprintf(stderr, "vault-server said:\n%s\n", vault.output().toUtf8().constData());
        SyncFixture::TearDown();
    }

    // What the backend holds for the account, asked with this device's key.
    platform::HttpResult stored(const QString& account) {
        const platform::FormFields fields = {{QStringLiteral("Id"), account},
                                             {QStringLiteral("SaveFile"), QString()},
                                             {QStringLiteral("Key"), deviceKey()}};
        return vault.post(QStringLiteral("/vault/lognew2.php"), fields);
    }
    // A save of the account straight to the backend, as the game sends it, with this device's key.
    platform::HttpResult postSave(const QString& account, const QString& saveFile, const QString& coins) {
        const platform::FormFields fields = {{QStringLiteral("Id"), account},
                                             {QStringLiteral("SaveFile"), saveFile},
                                             {QStringLiteral("LastSeen"), QString()},
                                             {QStringLiteral("Coins"), coins},
                                             {QStringLiteral("DonateTime"), QStringLiteral("91")},
                                             {QStringLiteral("Key"), deviceKey()}};
        return vault.post(QStringLiteral("/vault/getdata3.php"), fields);
    }
    // Puts a snapshot on the backend for the account, as an earlier run would have.
    void put(const QString& account, const SaveData& d) {
        const platform::HttpResult r = postSave(account, d.toJson(), QString::number(d.money));
        ASSERT_TRUE(r.ok && r.text == QLatin1String("saved")) << r.error.toStdString();
    }
    void bringVaultBack() {
        QString error;
        ASSERT_TRUE(vault.start(&error)) << error.toStdString();
    }
    std::optional<SaveData> storedSnapshot(const QString& account) {
        const platform::HttpResult r = stored(account);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return SaveData::fromJson(r.text);
    }

    VaultProcess vault;
};

// The game against the tiny responder.
class FakeFixture : public SyncFixture {
protected:
    void SetUp() override {
        SyncFixture::SetUp();
        connectTo(backend.url());
        transport().setTimeoutMs(400);    // a stalled reply gives up quickly
        transport().setDeadlineMs(1500);  // and so does one that never ends
    }
    FakeBackend backend;
};

// The game against the real vault-server through a network of the test's
// choosing: the responder forwards every request, except those of the paths
// it is told to answer itself (a proxy's error page for the fetch, say).
class ProxiedVaultFixture : public VaultFixture {
protected:
    void SetUp() override {
        VaultFixture::SetUp();
        proxy.forwardTo(vault.url());
        connectTo(proxy.url());
        // Room for the backend's durable writes; a trickling reply still ends in seconds.
        transport().setTimeoutMs(3000);
        transport().setDeadlineMs(5000);
    }
    FakeBackend proxy;
};
