#include "app/module/cddb_settings.h"

#include "core/app_frame.h"
#include "core/password_scrambler.h"
#include "platform/settings_store.h"

namespace poremi {
namespace {

QString sectionKey() {
    TAppFrame* frame = TAppFrame::instance();
    const QString key = frame ? frame->settingsKey() : QString();
    return key.isEmpty() ? QString() : key + QStringLiteral("\\CDDBSettings");
}

QVariant stored(const char* name) {
    const QString key = sectionKey();
    if (key.isEmpty()) return {};
    return SettingsStore::instance().value(key, QString::fromLatin1(name)).value_or(QVariant());
}

void store(const char* name, const QVariant& value) {
    const QString key = sectionKey();
    if (!key.isEmpty()) SettingsStore::instance().setValue(key, QString::fromLatin1(name), value);
}

}  // namespace

CddbAccount SettingsCddb::account() const {
    CddbAccount account;
    account.userName = stored("CDDBUserName").toString();
    account.password = unscramblePassword(stored("CDDBPassword").toByteArray());
    account.mailAddress = stored("CDDBMailAddress").toString();
    const QUrl server(stored("CDDBServer").toString());
    if (server.isValid() && !server.isEmpty()) account.server = server;
    account.testSubmissions = stored("CDDBSubmitTest").toBool();
    return account;
}

void SettingsCddb::setAccount(const CddbAccount& account) {
    store("CDDBUserName", account.userName);
    store("CDDBPassword", scramblePassword(account.password));
    store("CDDBMailAddress", account.mailAddress);
    store("CDDBServer", account.server.toString());
    store("CDDBSubmitTest", account.testSubmissions);
}

QString SettingsCddb::preferredDrive() const { return stored("CDDBTarget").toString(); }

void SettingsCddb::setPreferredDrive(const QString& drive) { store("CDDBTarget", drive); }

}  // namespace poremi
